#pragma once
// Flat shapes for the renderer: rounded rectangles, the visible part of a filled image, thick
// line pieces. Pure geometry in canvas pixels (y down); the renderer turns them into triangles.

#include "platform/engine/controls.hpp"
#include "platform/engine/math.hpp"

#include <vector>

namespace platform {

// Triangles (hub, ring[i], ring[i + 1]), and (hub, ring.back(), ring.front()) when closed.
struct Fan {
    engine::Vec2 hub;
    std::vector<engine::Vec2> ring;
    bool closed = true;
    bool empty() const { return ring.size() < 2; }
};

// A rectangle's outline, clockwise on screen; corners rounded by `radius` (clamped to fit).
std::vector<engine::Vec2> roundedRect(engine::Rect r, float radius);

// The part of a convex outline that an image with this fill shows: horizontal fills grow from
// the left, vertical ones from the bottom, radial ones clockwise from the top around the centre
// of `r`.
Fan filledPart(const std::vector<engine::Vec2>& outline, engine::Rect r, engine::FillMethod method,
               float amount);

// Turns every point of the fan around `centre`, clockwise on screen.
void rotate(Fan& fan, engine::Vec2 centre, float degrees);

// A straight piece of a line of this width, as a quad.
Fan thickSegment(engine::Vec2 a, engine::Vec2 b, float width);

Fan disc(engine::Vec2 centre, float radius, int segments = 12);

} // namespace platform
