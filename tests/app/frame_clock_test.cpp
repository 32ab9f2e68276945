#include "app/frame_clock.hpp"

#include <gtest/gtest.h>

namespace {

struct DisplayCase {
    const char* name;
    double hz;
};

void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameClockDisplays : public testing::TestWithParam<DisplayCase> {};

// Whatever the display, ten seconds of drawing run ten seconds of game frames.
TEST_P(FrameClockDisplays, RunsSixtyGameFramesASecond) {
    app::FrameClock clock;
    const double interval = 1.0 / GetParam().hz;
    int steps = 0;
    for (int i = 0; i < static_cast<int>(GetParam().hz * 10); ++i) {
        // Alternating jitter of a quarter millisecond, as vsync intervals show.
        steps += clock.stepsDue(interval + (i % 2 ? 0.00025 : -0.00025));
    }
    EXPECT_NEAR(steps, 600, 1);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameClockDisplays,
                         testing::Values(DisplayCase{"Hz30", 30}, DisplayCase{"Hz60", 60},
                                         DisplayCase{"Hz75", 75}, DisplayCase{"Hz144", 144},
                                         DisplayCase{"Hz240", 240}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FrameClock, ASixtyHertzDisplayRunsOneFramePerDrawingDespiteJitter) {
    app::FrameClock clock;
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(clock.stepsDue(1.0 / 60 + (i % 3 - 1) * 0.0006), 1) << "drawing " << i;
}

TEST(FrameClock, AStallSlowsTheGameInsteadOfJumping) {
    app::FrameClock clock;
    EXPECT_EQ(clock.stepsDue(5.0), app::FrameClock::kMostStepsPerDraw);
    EXPECT_EQ(clock.stepsDue(1.0 / 60), 1); // nothing of the stall is still owed
    EXPECT_EQ(clock.stepsDue(-1.0), 0);     // a clock that went back owes nothing
}

} // namespace
