/*
 * Queues pointer moves, presses and releases as SDL events arrive, then replays them into the
 * engine's pointer once apply() is called for a frame. handle() converts positions to canvas
 * pixels on arrival; apply() takes steps from the front until one no longer fits the frame and
 * leaves the rest queued. The held state and last position persist between calls, so a frame
 * without events still reports them.
 */
#include "platform/sdl/pointer_input.hpp"

namespace platform {

void PointerInput::handle(const SDL_Event& event, const ScreenGeometry& screen) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // Touches also arrive as mouse events; they are taken from the finger events instead.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        pending_.push_back(
            {Kind::move, screen.windowToCanvas({static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y)})});
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        pending_.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::down : Kind::up,
                            screen.windowToCanvas({static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y)})});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // The first finger down is the pointer until it lifts.
        const auto& t = event.tfinger;
        const engine::Vec2 at = screen.normalizedToCanvas({t.x, t.y});
        if (event.type == SDL_FINGERDOWN && !fingerDown_) {
            fingerDown_ = true;
            finger_ = t.fingerId;
            pending_.push_back({Kind::down, at});
        } else if (fingerDown_ && t.fingerId == finger_) {
            // The release itself is still queued; after it, the next finger to touch down becomes
            // the pointer.
            if (event.type == SDL_FINGERUP) fingerDown_ = false;
            pending_.push_back({event.type == SDL_FINGERUP ? Kind::up : Kind::move, at});
        }
        return;
    }
    default:
        return;
    }
}

void PointerInput::apply(engine::Pointer& pointer) {
    pointer.down = false;
    pointer.up = false;
    while (!pending_.empty()) {
        const Step step = pending_.front();
        // Down, up, down queued together gives down and up in this call and the second down in the
        // next.
        if (step.kind == Kind::down && (pointer.down || pointer.up)) break;
        if (step.kind == Kind::up && pointer.up) break;
        pending_.pop_front();
        position_ = step.position;
        // A press while held, or a release while not held, moves the position but reports no edge.
        if (step.kind == Kind::down && !held_) {
            pointer.down = true;
            held_ = true;
        } else if (step.kind == Kind::up && held_) {
            pointer.up = true;
            held_ = false;
        }
    }
    pointer.held = held_;
    pointer.position = position_;
}

} // namespace platform
