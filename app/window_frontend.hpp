#pragma once
// The game on screen: a window with sound and pointer input, or one offscreen picture.

#include "app/game_session.hpp"
#include "app/window_driver.hpp"
#include "platform/preferences.hpp"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace app {

// Opens the window with the loading scene, which brings in the game; runs until the window
// closes or, with `frames` >= 0, that many frames were played (or, with commands or a script,
// they say `quit`, or the commands' input ends). Space is a tap for the boost, Escape presses the
// open page's close control, F11 switches full screen on and off. The window opens at the size (and
// full screen state) the preferences remember and leaves them its size. Exit status 0, or 2 when no
// window can be made; with commands, the worst answer's status (ScriptRunner::streamStatus), with a
// script its status (ScriptRunner::status).
int runWindow(const SessionFactory& makeSession, int frames,
              platform::PreferencesStore& preferences, const WindowPlay& play = {});

// Runs the game `frames` frames of 1/60 s without window or sound, drawing each one offscreen,
// and saves the last as a PNG of the canvas's size.
int runScreenshot(const SessionFactory& makeSession, const std::string& path, int frames);

} // namespace app
