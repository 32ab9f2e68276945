#pragma once
// Turns SDL mouse and touch events into the engine's primary pointer, in canvas pixels. A frame
// takes at most one press and one release, in order, so that a quick click (both within one
// frame) still reaches the button and a second click waits for the next frame.

#include "platform/engine.hpp"
#include "platform/sdl/letterbox.hpp"

#include <SDL.h>
#include <deque>

namespace platform {

class PointerInput {
public:
    // Takes the event when it belongs to the pointer; other events are ignored.
    void handle(const SDL_Event& event, const ScreenGeometry& screen);
    // Writes this frame's pointer into the scene's pointer.
    void apply(engine::Pointer& pointer);

private:
    enum class Kind { move, down, up };
    struct Step {
        Kind kind;
        engine::Vec2 position;
    };
    std::deque<Step> pending_;
    bool held_ = false;
    engine::Vec2 position_;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

} // namespace platform
