#pragma once
// The game on screen: a window with sound and pointer input, or one offscreen picture.

#include "app/game_session.hpp"

#include <functional>
#include <memory>
#include <string>

namespace app {

using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

// Opens the window with the loading scene, which brings in the game; runs at the display's
// rate with real frame times until the window closes, Escape is pressed or, with
// `frames` >= 0, that many frames were shown. Exit status 0, or 2 when no window can be made.
int runWindow(const SessionFactory& makeSession, int frames);

// Runs the game `frames` frames of 1/60 s without window or sound, drawing each one offscreen,
// and saves the last as a PNG of the canvas's size.
int runScreenshot(const SessionFactory& makeSession, const std::string& path, int frames);

} // namespace app
