/*
 * Turns rectangles, line pieces and circles into point lists and hub-and-ring fans, all by plain
 * arithmetic with no shared state. An outline such as the one from roundedRect goes into
 * filledPart, which cuts it at a straight limit for horizontal and vertical fills, or collects its
 * points by clock angle for the radial ones. The resulting fan can then be turned in place by
 * rotate.
 */
#include "platform/sdl/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// Sutherland-Hodgman against one axis-aligned limit: keeps x (or y) <= limit, or >= it.
std::vector<Vec2> clipAxis(const std::vector<Vec2>& poly, bool onX, float limit, bool keepBelow) {
    auto coord = [onX](Vec2 p) { return onX ? p.x : p.y; };
    // Points exactly on the limit count as inside, so an edge lying along the cut survives.
    auto inside = [&](Vec2 p) { return keepBelow ? coord(p) <= limit : coord(p) >= limit; };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i];
        const Vec2 b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            // The ends lie on different sides here, so their coordinates differ and the division
            // cannot be by zero. From x = 0 to x = 10 with limit 4, t is 0.4.
            const float t = (limit - coord(a)) / (coord(b) - coord(a));
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

// The mean of the corners, which lies within a convex outline and so can serve as a fan's hub.
Vec2 centroid(const std::vector<Vec2>& poly) {
    Vec2 sum;
    for (Vec2 p : poly)
        sum = sum + p;
    return poly.empty() ? sum : sum * (1.0f / static_cast<float>(poly.size()));
}

// Clockwise angle from straight up, in [0, 2 pi).
float clockAngle(Vec2 centre, Vec2 p) {
    // Swapping atan2's arguments and negating y puts zero at the top: a point to the right gives
    // pi / 2, one to the left gives -pi / 2, which becomes 3 pi / 2.
    const float a = std::atan2(p.x - centre.x, -(p.y - centre.y));
    return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from the centre at this clock angle leaves a convex outline around it.
Vec2 boundaryAt(const std::vector<Vec2>& outline, Vec2 centre, float angle) {
    const Vec2 d{std::sin(angle), -std::cos(angle)};
    float best = -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 e = outline[(i + 1) % outline.size()] - a;
        // Solves centre + d * t = a + e * s by cross products; a parallel edge has no single
        // solution and is skipped.
        const float denom = d.x * e.y - d.y * e.x;
        if (std::abs(denom) < 1e-9f) continue;
        const Vec2 w = a - centre;
        const float t = (w.x * e.y - w.y * e.x) / denom;
        const float s = (w.x * d.y - w.y * d.x) / denom;
        // The slack on s keeps rounding from losing a ray that passes through a corner between two
        // edges.
        if (t >= 0 && s >= -1e-5f && s <= 1 + 1e-5f && (best < 0 || t < best)) best = t;
    }
    return centre + d * std::max(best, 0.0f);
}

} // namespace

std::vector<Vec2> roundedRect(engine::Rect r, float radius) {
    // Width and height must not be negative, since std::clamp needs its lower bound below or equal
    // to the upper.
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) / 2);
    if (radius <= 0.5f)
        return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    // Enough segments per corner that big corners stay round.
    const int steps = std::clamp(static_cast<int>(radius / 2), 3, 16);
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    std::vector<Vec2> out;
    for (int corner = 0; corner < 4; ++corner) {
        // Screen angles grow clockwise because y points down; the top-left arc starts at pi.
        const float start = kPi + static_cast<float>(corner) * kPi / 2;
        // Both ends of the arc are included, so joining neighbouring corners draws the straight
        // sides. Radius 20 gives 10 steps, hence 11 points per corner.
        for (int i = 0; i <= steps; ++i) {
            const float a = start + static_cast<float>(i) * (kPi / 2) / steps;
            out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
    return out;
}

Fan filledPart(const std::vector<Vec2>& outline, engine::Rect r, engine::FillMethod method,
               float amount) {
    if (outline.size() < 3) return {};
    amount = std::clamp(amount, 0.0f, 1.0f);
    // Tested before the empty case, so an image without a fill method shows whole even at amount
    // 0.
    if (method == engine::FillMethod::none || amount >= 1)
        return {centroid(outline), outline, true};
    if (amount <= 0) return {};
    if (method == engine::FillMethod::horizontal) {
        auto part = clipAxis(outline, true, r.x + r.w * amount, true);
        return {centroid(part), part, true};
    }
    if (method == engine::FillMethod::vertical) {
        // With y = 0, h = 100 and amount 0.25 the limit is 75, and points with y >= 75 stay.
        auto part = clipAxis(outline, false, r.y + r.h * (1 - amount), false);
        return {centroid(part), part, true};
    }
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    const float end = amount * 2 * kPi;
    std::vector<std::pair<float, Vec2>> corners;
    // Strict bounds leave out corners on the two cutting rays, whose points boundaryAt supplies.
    for (Vec2 p : outline)
        if (float a = clockAngle(centre, p); a > 0 && a < end) corners.emplace_back(a, p);
    std::sort(corners.begin(), corners.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    // Left open, because a closing triangle would run from the end ray back to the top. On a
    // square, amount 0.25 gives top middle, top-right corner, right middle.
    Fan fan{centre, {boundaryAt(outline, centre, 0)}, false};
    for (const auto& [a, p] : corners)
        fan.ring.push_back(p);
    fan.ring.push_back(boundaryAt(outline, centre, end));
    return fan;
}

void rotate(Fan& fan, Vec2 centre, float degrees) {
    if (degrees == 0) return;
    const float a = degrees * kPi / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    auto turn = [&](Vec2 p) {
        const Vec2 d = p - centre;
        return centre + Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
    };
    fan.hub = turn(fan.hub);
    for (Vec2& p : fan.ring)
        p = turn(p);
}

Fan thickSegment(Vec2 a, Vec2 b, float width) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Without a length there is no direction to widen, and the division below would fail; the
    // caller gets an empty fan.
    if (len <= 0) return {};
    // Perpendicular to the line and half the width long: d = (10, 0) with width 4 gives (0, 2).
    const Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    return {(a + b) * 0.5f, {a + n, b + n, b - n, a - n}, true};
}

Fan disc(Vec2 centre, float radius, int segments) {
    Fan fan{centre, {}, true};
    // The first point is not repeated at the end, since the closed fan joins last to first.
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(segments);
        fan.ring.push_back(centre + Vec2{std::cos(a), std::sin(a)} * radius);
    }
    return fan;
}

} // namespace platform
