#pragma once
// The headless script language: one command per line, `#` starts a comment.

#include "platform/printable.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptLine {
    int number = 0;
    std::string verb;
    std::vector<std::string> args;
};

// A frame's length until a `dt` line sets one.
constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;
// The longest frame `dt` sets.
constexpr double kMostFrameSeconds = 60;
// The most frames one script runs, its `wait`, `frames`, `press`, `tap` and `key` lines
// together, so that every script ends: about 46 hours of play at 60 frames a second, a minute
// or so of real time headless. A stream of commands has no end of its own; there each command
// runs at most this many.
constexpr long long kMostScriptFrames = 10'000'000;

// The longest line a script may hold, in bytes; a longer one is refused as a whole.
constexpr std::size_t kLongestScriptLine = 1 << 16;

// A number as a script line may give it: finite, and within what a float holds.
std::optional<double> scriptNumber(const std::string& s);

// The frames `wait seconds` runs at frame length `dt`: until that much time has passed (a tiny
// margin keeps float sums like 10 x 0.1 from running one frame too many).
double framesToWait(double seconds, float dt);

// An outside name or value as a message quotes it: escaped and cut short.
inline std::string shown(std::string_view text) {
    return "\"" + platform::printable(text, platform::kQuotedCharacters) + "\"";
}

// A bad line, or a command that cannot be carried out; names the file and the line. The
// message is escaped: a line of a binary or hostile file stays one readable line and sends
// nothing to the terminal.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + platform::printable(what)),
          line_(line), message_(platform::printable(what)) {}
    int line() const { return line_; }
    // What went wrong, without the file and line.
    const std::string& message() const { return message_; }

private:
    int line_;
    std::string message_;
};

// An `expect` that does not hold.
class ExpectationFailed : public ScriptError {
public:
    using ScriptError::ScriptError;
};

// Checks lines in order. It keeps the frame length and counts the frames the lines run, so
// that a script that would never end (`wait 1e30`, a tiny `dt`) is refused before it starts.
class ScriptChecker {
public:
    // `perCommand`: the limit holds for each command alone (a stream), not for all together.
    explicit ScriptChecker(std::string file, bool perCommand = false)
        : file_(std::move(file)), perCommand_(perCommand) {}
    void check(const ScriptLine& line);
    const std::string& file() const { return file_; }

private:
    [[noreturn]] void fail(const ScriptLine& line, const std::string& what) const;
    void run(const ScriptLine& line, double frames);

    std::string file_;
    bool perCommand_;
    float dt_ = kDefaultFrameSeconds;
    double frames_ = 0;
};

// Parses and checks every line before anything runs, so a bad line stops the script early.
std::vector<ScriptLine> parseScript(std::string_view text, const std::string& file);

// One line as it arrives (`number` counts from 1); nothing for a blank or comment line.
std::optional<ScriptLine> parseScriptLine(std::string_view raw, int number, ScriptChecker& checker);

} // namespace app
