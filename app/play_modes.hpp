#pragma once
// The ways the program plays, one function each: in the window (the player's game, a script
// file or commands as they arrive), offscreen (a picture after some frames or after a script,
// a film of a script) and headless (a script file, commands as they arrive, or some frames and
// the state after them).

#include "app/command_line.hpp"
#include "app/game_session.hpp"
#include "app/program_services.hpp"
#include "app/script.hpp"
#include "core/tuning.hpp"

#include <vector>

namespace app {

// What every mode plays with, all set up before it.
struct Play {
    const Options& options;
    const core::Tuning& tuning;
    const std::vector<ScriptLine>& lines; // the script file, read and checked whole
    SessionServices& services;
    ProgramServices& program;

    // New games on these services: the first, and one for each `restart`.
    std::unique_ptr<GameSession> newSession() const;
};

// Picks the mode the options ask for and plays it; its exit status.
int playMode(const Play& play);

int playInWindow(const Play& play);
int playScriptInWindow(const Play& play);
int playCommandsInWindow(const Play& play);
int playScreenshot(const Play& play);
int playCommands(const Play& play);
int playFrames(const Play& play);
int playScript(const Play& play);
int filmScript(const Play& play);
int shootScript(const Play& play);

} // namespace app
