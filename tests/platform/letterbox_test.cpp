#include "platform/sdl/letterbox.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

struct FitCase {
    float width, height;
    float scale, offsetX, offsetY;
};

TEST(Letterbox, FitsTheCanvasUniformlyAndCentresIt) {
    const FitCase cases[] = {
        {540, 960, 1, 0, 0},      // its own size
        {1080, 1920, 2, 0, 0},    // a phone at twice the density
        {1000, 960, 1, 230, 0},   // wider: bars left and right
        {540, 1200, 1, 0, 120},   // taller: bars above and below
        {270, 960, 0.5f, 0, 240}, // narrow window: width decides
        {1920, 1080, 1.125f, 656.25f, 0},
    };
    for (const FitCase& c : cases) {
        const platform::Letterbox box = platform::fitCanvas(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offset.x, c.offsetX) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(box.offset.y, c.offsetY) << c.width << "x" << c.height;
        // The canvas corners land on the picture's edges and map back.
        const Vec2 corner = box.toOutput({engine::kCanvasWidth, engine::kCanvasHeight});
        EXPECT_FLOAT_EQ(corner.x, c.width - c.offsetX);
        EXPECT_FLOAT_EQ(corner.y, c.height - c.offsetY);
        const Vec2 back = box.toCanvas(box.toOutput({123, 456}));
        EXPECT_NEAR(back.x, 123, 1e-3);
        EXPECT_NEAR(back.y, 456, 1e-3);
    }
    EXPECT_EQ(platform::fitCanvas(0, 0).scale, 1.0f); // a minimised window maps nothing away
}

TEST(Letterbox, WindowPointsReachTheCanvasOnDenseScreensAndInBars) {
    // A 600 x 1000 point window drawn with twice as many pixels.
    const auto screen = platform::ScreenGeometry::of({600, 1000}, {1200, 2000});
    EXPECT_FLOAT_EQ(screen.letterbox.scale, 2000.0f / 960.0f); // the height decides
    const Vec2 middle = screen.windowToCanvas({300, 500});
    EXPECT_NEAR(middle.x, 270, 1e-3);
    EXPECT_NEAR(middle.y, 480, 1e-3);
    const Vec2 bar = screen.windowToCanvas({5, 500});
    EXPECT_LT(bar.x, 0); // in the bar left of the canvas: no control is there
    const Vec2 touch = screen.normalizedToCanvas({0.5f, 0.5f});
    EXPECT_NEAR(touch.x, 270, 1e-3);
    EXPECT_NEAR(touch.y, 480, 1e-3);
}

} // namespace
