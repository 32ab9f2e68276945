/*
 * Checks the geometry of shapes by numbers alone, without drawing. Shapes arrive as a Fan, a hub
 * with a ring of points around it, and area() adds up its triangles to compare them with the area
 * known from a formula. Where the place matters as well, the tests look at the extreme or end
 * points of the ring.
 */
#include "platform/sdl/shapes.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using engine::FillMethod;
using engine::Rect;
using engine::Vec2;
using platform::Fan;

float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

float area(const Fan& fan) {
    float sum = 0;
    for (std::size_t i = 0; i + 1 < fan.ring.size(); ++i)
        sum += triangleArea(fan.hub, fan.ring[i], fan.ring[i + 1]);
    // A closed fan also has the triangle from the last point back to the first; an open one, such
    // as a radial quarter, ends at its last point. With only two points that triangle would be
    // counted twice.
    if (fan.closed && fan.ring.size() > 2)
        sum += triangleArea(fan.hub, fan.ring.back(), fan.ring.front());
    return sum;
}

const Rect kSquare{100, 200, 80, 80};

TEST(Shapes, FillsCoverTheirShareOfTheImage) {
    const auto outline = platform::roundedRect(kSquare, 0);
    const float whole = kSquare.w * kSquare.h;
    for (FillMethod method : {FillMethod::horizontal, FillMethod::vertical, FillMethod::radial})
        for (float amount : {0.25f, 0.5f, 0.75f, 1.0f})
            EXPECT_NEAR(area(platform::filledPart(outline, kSquare, method, amount)),
                        whole * amount, 0.5f)
                << static_cast<int>(method) << " " << amount;
    EXPECT_TRUE(platform::filledPart(outline, kSquare, FillMethod::radial, 0).empty());
    EXPECT_NEAR(area(platform::filledPart(outline, kSquare, FillMethod::none, 0.1f)), whole, 0.5f);
}

TEST(Shapes, FillsGrowFromTheirOrigin) {
    const auto outline = platform::roundedRect(kSquare, 0);
    auto span = [](const Fan& fan, bool onX) {
        float lo = 1e9f, hi = -1e9f;
        for (Vec2 p : fan.ring) {
            lo = std::min(lo, onX ? p.x : p.y);
            hi = std::max(hi, onX ? p.x : p.y);
        }
        return std::pair(lo, hi);
    };
    // A quarter of 80 is 20: from the left edge 100 to 120, and from the bottom edge 280 up to
    // 260.
    EXPECT_EQ(span(platform::filledPart(outline, kSquare, FillMethod::horizontal, 0.25f), true),
              std::pair(100.0f, 120.0f)); // from the left
    EXPECT_EQ(span(platform::filledPart(outline, kSquare, FillMethod::vertical, 0.25f), false),
              std::pair(260.0f, 280.0f)); // from the bottom
    // Radial: clockwise from twelve o'clock; a quarter reaches three o'clock.
    const Fan quarter = platform::filledPart(outline, kSquare, FillMethod::radial, 0.25f);
    EXPECT_FALSE(quarter.closed);
    EXPECT_NEAR(quarter.ring.front().x, 140, 1e-3);
    EXPECT_NEAR(quarter.ring.front().y, 200, 1e-3);
    EXPECT_NEAR(quarter.ring.back().x, 180, 1e-3);
    EXPECT_NEAR(quarter.ring.back().y, 240, 1e-3);
}

TEST(Shapes, RoundedCornersCutTheCornersAndClampTheRadius) {
    const float r = 10;
    const Fan rounded =
        platform::filledPart(platform::roundedRect(kSquare, r), kSquare, FillMethod::none, 1);
    // The four corners together lose about 86 of 6400. The tolerance of 1% allows for arcs made of
    // straight pieces and is still smaller than that loss, so uncut corners would fail.
    const float expected = kSquare.w * kSquare.h - (4 - std::numbers::pi_v<float>)*r * r;
    EXPECT_NEAR(area(rounded), expected, expected * 0.01f);
    // A radius beyond half the side makes a circle, not a bow tie.
    const Fan circle =
        platform::filledPart(platform::roundedRect(kSquare, 500), kSquare, FillMethod::none, 1);
    const float round = std::numbers::pi_v<float> * 40 * 40;
    EXPECT_NEAR(area(circle), round, round * 0.01f);
}

TEST(Shapes, ThickSegmentsAndRotationKeepTheirSize) {
    Fan piece = platform::thickSegment({0, 0}, {100, 0}, 6);
    EXPECT_NEAR(area(piece), 600, 1e-2);
    platform::rotate(piece, {50, 0}, 90);
    EXPECT_NEAR(area(piece), 600, 1e-2);
    // Clockwise on screen: the right end turns down (y grows downwards).
    float lowest = -1e9f;
    // A quarter turn about the middle takes the end (100, 0) to (50, 50).
    for (Vec2 p : piece.ring)
        lowest = std::max(lowest, p.y);
    EXPECT_NEAR(lowest, 50, 1e-3);
    // A segment without length has no direction to be thick across.
    EXPECT_TRUE(platform::thickSegment({5, 5}, {5, 5}, 4).empty());
}

} // namespace
