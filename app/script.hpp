#pragma once
// The headless script language: one command per line, `#` starts a comment.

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

// `text` with control characters written as \xNN: a message quoting a line of a binary or
// hostile file stays one readable line and sends nothing to the terminal.
std::string printable(std::string_view text);

// A bad line, or a command that cannot be carried out; names the file and the line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + printable(what)),
          line_(line), message_(printable(what)) {}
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

// Parses and checks every line before anything runs, so a bad line stops the script early.
std::vector<ScriptLine> parseScript(std::string_view text, const std::string& file);

// One line as it arrives (`number` counts from 1); nothing for a blank or comment line.
std::optional<ScriptLine> parseScriptLine(std::string_view raw, int number,
                                          const std::string& file);

} // namespace app
