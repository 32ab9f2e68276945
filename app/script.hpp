#pragma once
// The headless script language: one command per line, `#` starts a comment.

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
          line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Parses and checks every line before anything runs, so a bad line stops the script early.
std::vector<ScriptLine> parseScript(std::string_view text, const std::string& file);

} // namespace app
