/*
 * Turns script text into checked commands. Each line loses its comment, is split into words by
 * rules that differ for `expect` and `caption`, and goes to ScriptChecker, which looks up the
 * verb, checks its arguments and counts the frames it would run. One checker serves a whole script
 * from top to bottom, because the frame count carries over from line to line. Problems leave as a
 * ScriptError with the file and line.
 */
#include "app/script.hpp"

#include "app/film/film_overlay.hpp"
#include "app/script_verbs.hpp"
#include "platform/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <optional>
#include <sstream>

namespace app {

// The runner keeps seconds and `set` values as floats: a number must be one, not an infinity
// (`wait inf` would never end) nor a value that over- or underflows the conversion.
std::optional<double> scriptNumber(const std::string& s) {
    // Refuses 1e39, above a float's largest value of about 3.4e38, and 1e-40, below its smallest
    // normal one of about 1.2e-38. Zero lies below that limit too and is let through on its own.
    const std::optional<double> read = platform::parseDouble(s);
    if (!read) return std::nullopt;
    const double v = *read;
    const double size = std::abs(v);
    if (!std::isfinite(size) || size > std::numeric_limits<float>::max() ||
        (size != 0 && size < std::numeric_limits<float>::min()))
        return std::nullopt;
    return v;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The carriage return counts as blank, so lines ending in CR LF read the same as others.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(std::string text) {
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

std::string unquoted(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return value;
}

// Splits on blanks; `expect` keeps everything after its operator as one value, `caption`
// everything before its seconds as its text, and such a value in double quotes loses them.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
        // The fourth word is where the value begins and the rest of the line follows it unsplit,
        // so blanks inside the value survive.
        if (words.size() == 4 && words[0] == "expect") {
            std::string rest;
            std::getline(in, rest);
            words.back() = unquoted(trimmed(w + rest));
            break;
        }
        if (words.size() == 1 && w == "caption") {
            std::string rest;
            std::getline(in, rest);
            rest = trimmed(rest);
            // A place after the seconds: `caption TEXT S top`.
            std::string place;
            // The last word is a place only if it names one and the word before it is a number:
            // `"Rock on" 2 top` gives the text Rock on, then 2 and top. In `Up to the top 3` the
            // last word is 3, so "top" stays in the text.
            if (const std::size_t end = rest.find_last_of(" \t"); end != std::string::npos) {
                const std::string before = trimmed(rest.substr(0, end));
                const std::size_t seconds = before.find_last_of(" \t");
                if (captionPlaceNamed(rest.substr(end + 1)) && seconds != std::string::npos &&
                    scriptNumber(before.substr(seconds + 1))) {
                    place = rest.substr(end + 1);
                    rest = before;
                }
            }
            if (!place.empty()) {
                const std::size_t last = rest.find_last_of(" \t");
                words.push_back(unquoted(trimmed(rest.substr(0, last))));
                words.push_back(rest.substr(last + 1));
                words.push_back(place);
                break;
            }
            const std::size_t last = rest.find_last_of(" \t");
            if (last == std::string::npos) {
                // One word cannot be both text and seconds; it goes on alone for the argument
                // count to judge.
                if (!rest.empty()) words.push_back(rest);
            } else {
                words.push_back(unquoted(trimmed(rest.substr(0, last))));
                words.push_back(rest.substr(last + 1));
            }
            break;
        }
    }
    return words;
}

} // namespace

[[noreturn]] void ScriptChecker::fail(const ScriptLine& l, const std::string& what) const {
    throw ScriptError(file_, l.number, what);
}

void ScriptChecker::run(const ScriptLine& l, double frames) {
    // A script's frames add up over its lines, while in a stream each command counts from 0. A
    // double holds even `wait 1e30`, about 6e31 frames at the default dt.
    frames_ = perCommand_ ? frames : frames_ + frames;
    if (frames_ <= static_cast<double>(kMostScriptFrames)) return;
    const std::string line = l.verb + (l.args.empty() ? "" : " " + l.args[0]);
    fail(l, fmt::format("{} brings the {} to {:.6g} frames at dt {:g}; a {} runs at most {} "
                        "frames",
                        shown(line), perCommand_ ? "command" : "script", frames_, dt_,
                        perCommand_ ? "command" : "script", kMostScriptFrames));
}

void ScriptChecker::check(const ScriptLine& l) {
    const ScriptVerb* verb = findScriptVerb(l.verb);
    if (!verb) fail(l, "unknown command " + shown(l.verb));
    const std::size_t n = l.args.size();
    if (n < verb->leastArgs || n > verb->mostArgs)
        fail(l, "\"" + l.verb + "\" takes " + std::to_string(verb->leastArgs) +
                    (verb->mostArgs != verb->leastArgs ? " to " + std::to_string(verb->mostArgs)
                                                       : "") +
                    " argument" + (verb->mostArgs == 1 ? "" : "s") + ", got " + std::to_string(n));
    // The verb's own check comes first, so that `frames` reads only arguments that have passed it.
    if (verb->check) verb->check(VerbCheck{file_, l, dt_});
    if (verb->frames) run(l, verb->frames(l, dt_));
}

// Rounds up to whole frames: one second at the default dt comes to 59.999997 and so to 60 frames,
// and 0.25 seconds at dt 0.1 to 3. Zero or negative seconds give no frames.
double framesToWait(double seconds, float dt) {
    return std::max(0.0, std::ceil((seconds - 1e-9) / static_cast<double>(dt)));
}

std::optional<ScriptLine> parseScriptLine(std::string_view text, int number,
                                          ScriptChecker& checker) {
    // Editors that save "UTF-8 with BOM" put the mark before the first line.
    if (number == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.size() > kLongestScriptLine)
        throw ScriptError(checker.file(), number,
                          fmt::format("the line is longer than {} bytes", kLongestScriptLine));
    std::string raw(text);
    // '#' starts a comment unless it stands inside a quoted value.
    bool inQuotes = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A quote that is not closed keeps the rest of the line, a '#' included.
        if (raw[i] == '"') inQuotes = !inQuotes;
        if (raw[i] == '#' && !inQuotes) {
            raw.erase(i);
            break;
        }
    }
    std::vector<std::string> words = split(raw);
    if (words.empty()) return std::nullopt;
    ScriptLine line{number, words.front(), {words.begin() + 1, words.end()}};
    checker.check(line);
    return line;
}

std::vector<ScriptLine> parseScript(std::string_view text, const std::string& file) {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(text)};
    ScriptChecker checker(file);
    std::string raw;
    int number = 0;
    // The number grows on blank and comment lines too, so that messages match the file.
    while (std::getline(in, raw))
        if (auto line = parseScriptLine(raw, ++number, checker)) lines.push_back(std::move(*line));
    return lines;
}

} // namespace app
