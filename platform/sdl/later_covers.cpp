/*
 * Passes once over the draw list and keeps the filled images that are worth knowing in advance. An
 * opaque one is shrunk to the part sure to be painted and listed in draw order; a dim one counts
 * only if it spans the whole canvas. The tests on the image and its size come first, so
 * `drawnPlain` and `seen` are asked only about what passes them.
 */
#include "platform/sdl/later_covers.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

LaterCovers findLaterCovers(const std::vector<engine::Object*>& all,
                            const std::function<engine::Vec2(engine::Vec2)>& toOutput,
                            SDL_Rect canvas,
                            const std::function<bool(const engine::Object&)>& drawnPlain,
                            const std::function<bool(const engine::Object&)>& seen) {
    // A smaller cover hides too little to pay for looking.
    constexpr float kLeastSide = 64;
    LaterCovers found;
    for (const engine::Object* o : all) {
        const auto* image = o->get<engine::Image>();
        if (!image || !image->enabled || !image->sprite.empty()) continue;
        // A partly filled image leaves some of its rectangle unpainted.
        if (image->fill != engine::FillMethod::none && image->fillAmount < 1) continue;
        const engine::Color c = image->color;
        const bool opaque = c.a >= 1;
        const bool dim =
            c.a > 0 && c.a < 1 && c.r == 0 && c.g == 0 && c.b == 0 && image->cornerRadius <= 0;
        if (!opaque && !dim) continue;
        engine::Rect r = o->worldRect();
        // A mirrored object has negative sides: x 100 with width -40 becomes x 60 with width 40.
        r = {std::min(r.x, r.x + r.w), std::min(r.y, r.y + r.h), std::abs(r.w), std::abs(r.h)};
        if (opaque) {
            // Only the part within the rounded corners is painted throughout.
            const float radius = std::clamp(image->cornerRadius * std::abs(o->worldScale().y), 0.0f,
                                            std::min(r.w, r.h) / 2);
            // A radius of 20 turns 300 by 200 into 260 by 160.
            r = {r.x + radius, r.y + radius, r.w - 2 * radius, r.h - 2 * radius};
        }
        const engine::Vec2 a = toOutput({r.x, r.y});
        const engine::Vec2 b = toOutput({r.x + r.w, r.y + r.h});
        if (b.x - a.x < kLeastSide || b.y - a.y < kLeastSide) continue;
        if (!o->activeInHierarchy() || !seen(*o)) continue;
        bool plain = true;
        // A parent's pose or fading shows on its children too, so the whole chain must be plain.
        for (const engine::Object* p = o; p && plain; p = p->parent())
            plain = drawnPlain(*p);
        if (!plain) continue;
        if (dim) {
            if (a.x <= static_cast<float>(canvas.x) && a.y <= static_cast<float>(canvas.y) &&
                b.x >= static_cast<float>(canvas.x + canvas.w) &&
                b.y >= static_cast<float>(canvas.y + canvas.h)) {
                found.dim = o;
                // Black at alpha 0.6 leaves 0.4 of what lies beneath: 200 becomes 80.
                found.shade = 1 - c.a;
            }
            continue;
        }
        // A pixel in from each side, whatever the rasteriser makes of the edges.
        const float left = std::max(a.x + 1, static_cast<float>(canvas.x));
        const float top = std::max(a.y + 1, static_cast<float>(canvas.y));
        const float right = std::min(b.x - 1, static_cast<float>(canvas.x + canvas.w));
        const float bottom = std::min(b.y - 1, static_cast<float>(canvas.y + canvas.h));
        if (right > left && bottom > top)
            found.opaque.push_back({o, {left, top, right - left, bottom - top}});
    }
    return found;
}

} // namespace platform
