#pragma once
// Whether other windows cover the game's window entirely, as the X display tells its clients
// (a desktop that composites windows never reports them covered). Elsewhere nothing is ever
// covered.

#include <SDL.h>

namespace platform {

class WindowCover {
public:
    // Asks the display to tell of the window's visibility; call once the window's renderer
    // exists (making one may make the window anew).
    explicit WindowCover(SDL_Window* window);
    // Follows the display's reports; other events pass by.
    void handle(const SDL_Event& event);
    bool covered() const { return covered_; }

private:
    bool covered_ = false;
};

} // namespace platform
