#include "app/film/sound_limiter.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int kRate = 44100;

float tone(int i, float level) {
    return level * std::sin(static_cast<float>(i) * 0.0627f); // 440 Hz
}

TEST(SoundLimiter, QuietMixesPassAsTheyAreLoudOnesStayUnderTheCeilingAndTheGainComesBack) {
    app::SoundLimiter limiter(kRate);
    for (int i = 0; i < kRate; ++i)
        ASSERT_EQ(limiter.next(tone(i, 0.6f)), tone(i, 0.6f)) << "sample " << i;
    // Three voices at once, as the boost's loud stretch.
    for (int i = 0; i < kRate; ++i)
        ASSERT_LE(std::abs(limiter.next(tone(i, 1.8f))), app::SoundLimiter::kCeiling);
    // A second after the loud stretch the quiet mix is back at its level.
    for (int i = 0; i < kRate; ++i)
        limiter.next(tone(i, 0.3f));
    for (int i = 0; i < 100; ++i)
        EXPECT_NEAR(limiter.next(tone(i, 0.6f)), tone(i, 0.6f), 0.01f);
}

} // namespace
