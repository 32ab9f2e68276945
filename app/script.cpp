#include "app/script.hpp"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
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
        {"dt", {1, 1}},     {"frames", {1, 1}},  {"wait", {1, 1}}, {"press", {1, 1}},
        {"tap", {0, 0}},    {"set", {2, 2}},     {"dump", {0, 0}}, {"show", {1, 1}},
        {"expect", {3, 3}}, {"restart", {0, 0}}, {"quit", {0, 0}}, {"ad", {1, 1}},
        {"clock", {1, 1}},  {"key", {1, 1}},     {"pace", {1, 1}},
    };
    return table;
}

// The runner keeps seconds and `set` values as floats: a number must be one, not an infinity
// (`wait inf` would never end) nor a value that over- or underflows the conversion.
std::optional<double> number(const std::string& s) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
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

// Fans are whole numbers in an int; larger values would not convert.
constexpr double kMostFans = 2e9;
// The clock moves a century either way at most.
constexpr long kLongestShift = 3'155'760'000;

// Splits on blanks; `expect` keeps everything after its operator as one value, and a value
// in double quotes loses the quotes.
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) {
        words.push_back(w);
        if (words.size() == 4 && words[0] == "expect") {
            std::string rest;
            std::getline(in, rest);
            std::string value = w + rest;
            while (!value.empty() &&
                   (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
                value.pop_back();
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            words.back() = value;
            break;
        }
    }
    return words;
}

void check(const ScriptLine& l, const std::string& file) {
    auto fail = [&](const std::string& what) { throw ScriptError(file, l.number, what); };
    const auto it = verbs().find(l.verb);
    if (it == verbs().end()) fail("unknown command \"" + l.verb + "\"");
    const Arity arity = it->second;
    const std::size_t n = l.args.size();
    if (n < arity.min || n > arity.max)
        fail("\"" + l.verb + "\" takes " + std::to_string(arity.min) +
             (arity.max != arity.min ? " to " + std::to_string(arity.max) : "") + " argument" +
             (arity.max == 1 ? "" : "s") + ", got " + std::to_string(n));
    if ((l.verb == "dt" || l.verb == "wait") && (!isNumber(l.args[0]) || *number(l.args[0]) < 0))
        fail("\"" + l.verb + "\" needs a number of seconds, got \"" + l.args[0] + "\"");
    if (l.verb == "dt" && *number(l.args[0]) <= 0) fail("\"dt\" must be above 0");
    if (l.verb == "clock" && (!isNumber(l.args[0]) || std::abs(*number(l.args[0])) > kLongestShift))
        fail("\"clock\" moves the clock by at most " + std::to_string(kLongestShift) +
             " seconds either way, got \"" + l.args[0] + "\"");
    if (l.verb == "frames" && !isWholeNumber(l.args[0]))
        fail("\"frames\" needs a whole number, got \"" + l.args[0] + "\"");
    if (l.verb == "ad" && l.args[0] != "watch" && l.args[0] != "cancel" && l.args[0] != "click" &&
        l.args[0] != "fail")
        fail("\"ad\" takes watch, cancel, click or fail, got \"" + l.args[0] + "\"");
    if (l.verb == "key" && l.args[0] != "space" && l.args[0] != "escape")
        fail("\"key\" takes space or escape, got \"" + l.args[0] + "\"");
    if (l.verb == "pace" && l.args[0] != "real" && l.args[0] != "fast")
        fail("\"pace\" takes real or fast, got \"" + l.args[0] + "\"");
    if (l.verb == "set") {
        if (l.args[0] != "cash" && l.args[0] != "fans" && l.args[0] != "popularity")
            fail("\"set\" takes cash, fans or popularity, got \"" + l.args[0] + "\"");
        if (!isNumber(l.args[1])) fail("\"set\" needs a number, got \"" + l.args[1] + "\"");
        if (l.args[0] == "fans" && std::abs(*number(l.args[1])) > kMostFans)
            fail("\"set fans\" takes at most 2000000000, got \"" + l.args[1] + "\"");
    }
    if (l.verb == "expect") {
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
        bool known = false;
        for (const char* op : ops)
            known = known || l.args[1] == op;
        if (!known) fail("unknown operator \"" + l.args[1] + "\" (use == != < <= > >=)");
    }
}

} // namespace

std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            shown += fmt::format("\\x{:02x}", byte);
        else
            shown += c;
    }
    return shown;
}

std::optional<ScriptLine> parseScriptLine(std::string_view text, int number,
                                          const std::string& file) {
    std::string raw(text);
    // '#' starts a comment unless it stands inside a quoted value.
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '"') quoted = !quoted;
        if (raw[i] == '#' && !quoted) {
            raw.erase(i);
            break;
        }
    }
    std::vector<std::string> words = split(raw);
    if (words.empty()) return std::nullopt;
    ScriptLine line{number, words.front(), {words.begin() + 1, words.end()}};
    check(line, file);
    return line;
}

std::vector<ScriptLine> parseScript(std::string_view text, const std::string& file) {
    std::vector<ScriptLine> lines;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw))
        if (auto line = parseScriptLine(raw, ++number, file)) lines.push_back(std::move(*line));
    return lines;
}

} // namespace app
