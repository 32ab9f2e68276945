#pragma once
// What a draw will put on top later, found before it starts: opaque rectangles that hide
// whatever is drawn beneath them (a panel's window over the stage), and a translucent black
// over the whole canvas (a panel's dim), which is the same as darkening every colour drawn
// before it. Drawing beneath neither costs a software rasteriser a pass over those pixels.

#include "platform/engine.hpp"

#include <SDL.h>
#include <functional>
#include <vector>

namespace platform {

struct LaterCovers {
    struct Cover {
        const engine::Object* by = nullptr;
        SDL_FRect rect{}; // output pixels wholly painted by it
    };
    std::vector<Cover> opaque;
    const engine::Object* dim = nullptr; // the last one
    float shade = 1;                     // what the colours before the dim are multiplied by
};

// `all` in the order it is drawn; `toOutput` maps canvas points to output pixels (no turn);
// `canvas` is the clip of the whole draw; `drawnPlain` tells an object drawn as it stands (no
// pose, turn, fading or tint of its own) and `seen` one the view's camera shows.
LaterCovers findLaterCovers(const std::vector<engine::Object*>& all,
                            const std::function<engine::Vec2(engine::Vec2)>& toOutput,
                            SDL_Rect canvas,
                            const std::function<bool(const engine::Object&)>& drawnPlain,
                            const std::function<bool(const engine::Object&)>& seen);

// Whether a box of output pixels lies wholly within the rectangle.
inline bool within(const SDL_FRect& box, const SDL_FRect& r) {
    return box.x >= r.x && box.y >= r.y && box.x + box.w <= r.x + r.w && box.y + box.h <= r.y + r.h;
}

} // namespace platform
