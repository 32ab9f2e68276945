#pragma once
// The script's commands, one record each: its name, how many arguments it takes, how its line
// is checked, the frames it runs and how the runner carries it out. A new command is a record
// in script_verbs.cpp with its check there and its run in ScriptRunner.

#include "app/script.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace app {

class ScriptRunner;

// What a command's check sees: its line, the frame length the lines before it set (`dt`
// changes it) and the way to refuse the line.
struct VerbCheck {
    const std::string& file;
    const ScriptLine& line;
    float& dt;
    [[noreturn]] void fail(const std::string& what) const {
        throw ScriptError(file, line.number, what);
    }
};

struct ScriptVerb {
    std::string_view name;
    std::size_t leastArgs, mostArgs;
    // Refuses a bad line once its number of arguments holds; null when that is all to check.
    void (*check)(const VerbCheck&);
    // The frames a checked line runs at frame length `dt`, towards the most a script runs;
    // null when it runs none.
    double (*frames)(const ScriptLine&, float dt);
    // Carries a checked line out.
    void (ScriptRunner::*run)(const ScriptLine&);
};

// The command of that name, or null.
const ScriptVerb* findScriptVerb(std::string_view name);

} // namespace app
