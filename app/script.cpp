#include "app/script.hpp"

#include "app/film/film_overlay.hpp"
#include "core/bounded.hpp"
#include "platform/number_text.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace app {
namespace {

struct Arity {
    std::size_t min, max;
};

const std::map<std::string, Arity, std::less<>>& verbs() {
    static const std::map<std::string, Arity, std::less<>> table{
        {"dt", {1, 1}},
        {"frames", {1, 1}},
        {"wait", {1, 1}},
        {"press", {1, 1}},
        {"set", {2, 2}},
        {"dump", {0, 0}},
        {"show", {1, 1}},
        {"expect", {3, 3}},
        {"restart", {0, 0}},
        {"quit", {0, 0}},
        {"ad", {1, 1}},
        {"clock", {1, 2}},
        {"key", {1, 1}},
        {"pace", {1, 1}},
        // The pointer at a control or a point, and the film commands.
        {"tap", {0, 2}},
        {"hold", {1, 2}},
        {"release", {1, 2}},
        {"shot", {1, 1}},
        {"cursor", {1, 3}},
        {"click", {0, 0}},
        {"camera", {3, 4}},
        {"caption", {2, 3}},
        {"fade", {2, 2}},
        {"crowd", {2, 2}},
        {"band", {2, 2}},
    };
    return table;
}

// The runner keeps seconds and `set` values as floats: a number must be one, not an infinity
// (`wait inf` would never end) nor a value that over- or underflows the conversion.
std::optional<double> number(const std::string& s) {
    const std::optional<double> read = platform::parseDouble(s);
    if (!read) return std::nullopt;
    const double v = *read;
    const double size = std::abs(v);
    if (!std::isfinite(size) || size > std::numeric_limits<float>::max() ||
        (size != 0 && size < std::numeric_limits<float>::min()))
        return std::nullopt;
    return v;
}

bool isNumber(const std::string& s) {
    return number(s).has_value();
}

bool isWholeNumber(const std::string& s) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && v >= 0 &&
           v <= std::numeric_limits<int>::max();
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Fans are whole numbers in 64 bits; larger values would not convert.
constexpr double kMostFans = 9e18;
// The clock moves a century either way at most.
constexpr long long kLongestShift = 3'155'760'000;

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
            if (const std::size_t end = rest.find_last_of(" \t"); end != std::string::npos) {
                const std::string before = trimmed(rest.substr(0, end));
                const std::size_t seconds = before.find_last_of(" \t");
                if (captionPlaceNamed(rest.substr(end + 1)) && seconds != std::string::npos &&
                    isNumber(before.substr(seconds + 1))) {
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

// A film's moves and captions are short; a longer one is a typo that would stall the film.
constexpr double kLongestMove = 60;
// Points lie on or near the 540 x 960 canvas.
constexpr double kFarthest = 10000;
constexpr double kLeastZoom = 0.1, kMostZoom = 10;
constexpr std::size_t kLongestCaption = 200;

bool isSeconds(const std::string& s) {
    return isNumber(s) && *number(s) >= 0 && *number(s) <= kLongestMove;
}

bool isCoordinate(const std::string& s) {
    return isNumber(s) && std::abs(*number(s)) <= kFarthest;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 5) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".png";
}

// The pointer and film commands.
void checkFilm(const ScriptLine& l, const std::function<void(const std::string&)>& fail) {
    const auto& a = l.args;
    auto seconds = [&](const std::string& s) {
        if (!isSeconds(s)) fail("\"" + l.verb + "\" needs seconds from 0 to 60, got " + shown(s));
    };
    auto point = [&](std::size_t from) {
        for (std::size_t i = from; i < from + 2; ++i)
            if (!isCoordinate(a[i]))
                fail("\"" + l.verb + "\" needs a point X Y within 10000 of the canvas, got " +
                     shown(a[i]));
    };
    if ((l.verb == "tap" || l.verb == "hold" || l.verb == "release") && a.size() == 2) point(0);
    if (l.verb == "shot" && !endsWithPng(a[0]))
        fail("\"shot\" saves a PNG picture: its file name ends in .png, got " + shown(a[0]));
    if (l.verb == "cursor") {
        if (a.size() == 1 && a[0] != "show" && a[0] != "hide")
            fail("\"cursor\" takes show, hide, NAME SECONDS or X Y SECONDS, got " + shown(a[0]));
        if (a.size() == 3) point(0);
        if (a.size() >= 2) seconds(a.back());
    }
    if (l.verb == "camera") {
        if (a[0] != "zoom" && a[0] != "pan")
            fail("\"camera\" takes zoom FACTOR SECONDS or pan X Y SECONDS, got " + shown(a[0]));
        if (a[0] == "zoom" && a.size() != 3) fail("\"camera zoom\" takes FACTOR SECONDS");
        if (a[0] == "pan" && a.size() != 4) fail("\"camera pan\" takes X Y SECONDS");
        if (a[0] == "zoom" &&
            (!isNumber(a[1]) || *number(a[1]) < kLeastZoom || *number(a[1]) > kMostZoom))
            fail("\"camera zoom\" takes a factor from 0.1 to 10, got " + shown(a[1]));
        if (a[0] == "pan") point(1);
        seconds(a.back());
    }
    if (l.verb == "caption") {
        if (a[0].empty()) fail("\"caption\" needs a text before its seconds");
        if (a[0].size() > kLongestCaption) fail("a caption has at most 200 characters");
        seconds(a[1]);
        if (a.size() == 3 && !captionPlaceNamed(a[2]))
            fail("a caption stands at the top, middle or bottom, got " + shown(a[2]));
    }
    if (l.verb == "crowd") {
        if (a[0] != "cheer" && a[0] != "jump")
            fail("\"crowd\" takes cheer or jump, got " + shown(a[0]));
        seconds(a[1]);
    }
    if (l.verb == "band") {
        if (a[0] != "jump" && a[0] != "spotlight")
            fail("\"band\" takes jump or spotlight, got " + shown(a[0]));
        seconds(a[1]);
    }
    if (l.verb == "fade") {
        if (a[0] != "in" && a[0] != "out") fail("\"fade\" takes in or out, got " + shown(a[0]));
        seconds(a[1]);
    }
}

} // namespace

[[noreturn]] void ScriptChecker::fail(const ScriptLine& l, const std::string& what) const {
    throw ScriptError(file_, l.number, what);
}

void ScriptChecker::run(const ScriptLine& l, double frames) {
    frames_ = perCommand_ ? frames : frames_ + frames;
    if (frames_ <= static_cast<double>(kMostScriptFrames)) return;
    const std::string line = l.verb + (l.args.empty() ? "" : " " + l.args[0]);
    fail(l, fmt::format("{} brings the {} to {:.6g} frames at dt {:g}; a {} runs at most {} "
                        "frames",
                        shown(line), perCommand_ ? "command" : "script", frames_, dt_,
                        perCommand_ ? "command" : "script", kMostScriptFrames));
}

void ScriptChecker::check(const ScriptLine& l) {
    auto fail = [&](const std::string& what) { this->fail(l, what); };
    const auto it = verbs().find(l.verb);
    if (it == verbs().end()) fail("unknown command " + shown(l.verb));
    const Arity arity = it->second;
    const std::size_t n = l.args.size();
    if (n < arity.min || n > arity.max)
        fail("\"" + l.verb + "\" takes " + std::to_string(arity.min) +
             (arity.max != arity.min ? " to " + std::to_string(arity.max) : "") + " argument" +
             (arity.max == 1 ? "" : "s") + ", got " + std::to_string(n));
    if ((l.verb == "dt" || l.verb == "wait") && (!isNumber(l.args[0]) || *number(l.args[0]) < 0))
        fail("\"" + l.verb + "\" needs a number of seconds, got " + shown(l.args[0]));
    if (l.verb == "dt") {
        const double seconds = *number(l.args[0]);
        if (seconds <= 0) fail("\"dt\" must be above 0");
        if (seconds > kMostFrameSeconds)
            fail(fmt::format("\"dt\" takes at most {:g} seconds, got {}", kMostFrameSeconds,
                             shown(l.args[0])));
        dt_ = static_cast<float>(seconds);
    }
    if (l.verb == "wait") run(l, framesToWait(*number(l.args[0]), dt_));
    if (l.verb == "clock" && l.args.size() == 1 &&
        (!isNumber(l.args[0]) || std::abs(*number(l.args[0])) > kLongestShift))
        fail("\"clock\" moves the clock by at most " + std::to_string(kLongestShift) +
             " seconds either way, got " + shown(l.args[0]));
    // `clock at T`: the clock set to T seconds since 1970 (a recorded session's start).
    if (l.verb == "clock" && l.args.size() == 2 &&
        (l.args[0] != "at" || !isNumber(l.args[1]) || *number(l.args[1]) < 0 ||
         *number(l.args[1]) > 2 * kLongestShift))
        fail("\"clock\" takes S seconds to move it, or at T: seconds since 1970 up to " +
             std::to_string(2 * kLongestShift) + ", got " + shown(l.args[0] + " " + l.args[1]));
    if (l.verb == "frames") {
        if (!isWholeNumber(l.args[0]))
            fail("\"frames\" needs a whole number, got " + shown(l.args[0]));
        run(l, std::stod(l.args[0]));
    }
    // One frame each; a cursor that moves to a control or a point waits until it is there.
    if (l.verb == "press" || l.verb == "tap" || l.verb == "hold" || l.verb == "release" ||
        l.verb == "click" || l.verb == "key")
        run(l, 1);
    if (l.verb == "cursor" && l.args.size() >= 2 && isNumber(l.args.back()))
        run(l, framesToWait(*number(l.args.back()), dt_));
    if (l.verb == "ad" && l.args[0] != "watch" && l.args[0] != "cancel" && l.args[0] != "click" &&
        l.args[0] != "fail" && l.args[0] != "player")
        fail("\"ad\" takes watch, cancel, click, fail or player, got " + shown(l.args[0]));
    if (l.verb == "key" && l.args[0] != "space" && l.args[0] != "escape")
        fail("\"key\" takes space or escape, got " + shown(l.args[0]));
    if (l.verb == "pace" && l.args[0] != "real" && l.args[0] != "fast")
        fail("\"pace\" takes real or fast, got " + shown(l.args[0]));
    if (l.verb == "set") {
        if (l.args[0] != "cash" && l.args[0] != "fans" && l.args[0] != "popularity")
            fail("\"set\" takes cash, fans or popularity, got " + shown(l.args[0]));
        if (!isNumber(l.args[1])) fail("\"set\" needs a number, got " + shown(l.args[1]));
        // Only values the game itself can reach: none below its start, none past its most.
        const double value = *number(l.args[1]);
        const bool fans = l.args[0] == "fans";
        const double least = l.args[0] == "popularity" ? 1 : 0;
        const double most = fans                        ? kMostFans
                            : l.args[0] == "popularity" ? core::kMostPopularity
                                                        : core::kMostCash;
        if (value < least || value > most)
            fail(fmt::format("\"set {}\" takes {} to {}, got {}", l.args[0], least, most,
                             shown(l.args[1])));
    }
    if (l.verb == "expect") {
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
        bool known = false;
        for (const char* op : ops)
            known = known || l.args[1] == op;
        if (!known) fail("unknown operator " + shown(l.args[1]) + " (use == != < <= > >=)");
    }
    checkFilm(l, fail);
}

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
    while (std::getline(in, raw))
        if (auto line = parseScriptLine(raw, ++number, checker)) lines.push_back(std::move(*line));
    return lines;
}

} // namespace app
