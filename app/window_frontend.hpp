#pragma once
// The game on screen: a window with sound and pointer input, or one offscreen picture.

#include "app/game_session.hpp"
#include "app/line_reader.hpp"
#include "app/wall_clock.hpp"
#include "platform/preferences.hpp"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace app {

using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

// Script commands that play the game on screen (`--script - --window`): taken as they arrive
// while the window goes on, each answered on `out` once its frames have run (every frame is
// 1/60 s there, whatever `dt` says). The end of the input closes the window.
struct WindowCommands {
    LineReader& input;
    std::ostream& out;
    std::ostream& err;
    WallClock* clock = nullptr; // the sessions' clock, which `clock S` moves
};

// Opens the window with the loading scene, which brings in the game; runs until the window
// closes or, with `frames` >= 0, that many frames were played (or, with `commands`, their
// input ends or says `quit`). Space is a tap for the boost, Escape presses the open page's
// close control, F11 switches full screen on and off. The window opens at the size (and full
// screen state) the preferences remember and leaves them its size. Exit status 0, or 2 when
// no window can be made; with commands, the worst answer's status
// (ScriptRunner::streamStatus).
int runWindow(const SessionFactory& makeSession, int frames,
              platform::PreferencesStore& preferences, WindowCommands* commands = nullptr);

// Runs the game `frames` frames of 1/60 s without window or sound, drawing each one offscreen,
// and saves the last as a PNG of the canvas's size.
int runScreenshot(const SessionFactory& makeSession, const std::string& path, int frames);

// Draws the session's current frame offscreen and saves it as a PNG (after a script).
int saveScreenshot(GameSession& session, const std::string& path);

} // namespace app
