/*
 * Checks the generated sounds and the tools that make and read them. One shared test runs over the
 * game's clip names, each with its own range of length. The later tests include tiny buffers whose
 * samples can be worked out by hand, to pin down interpolation, resampling and what happens at the
 * end of a loop.
 */
#include "platform/synth/synth.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::AudioClip;

float peak(const AudioClip& clip) {
    float top = 0;
    for (float s : clip.samples)
        top = std::max(top, std::abs(s));
    return top;
}

struct ClipCase {
    std::string name;
    bool loop;
    double minSeconds, maxSeconds;
};

// googletest finds this by its argument type and prints the name of a failed case instead of its
// bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class GameClips : public testing::TestWithParam<ClipCase> {};

TEST_P(GameClips, HaveTheirLengthStayInRangeAndAreAudible) {
    const ClipCase& c = GetParam();
    const auto clip = platform::synthesizeClip(c.name, 44100);
    ASSERT_TRUE(clip) << c.name;
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->loopable, c.loop);
    EXPECT_GE(clip->seconds(), c.minSeconds);
    EXPECT_LE(clip->seconds(), c.maxSeconds);
    EXPECT_LE(peak(*clip), 1.0f);
    EXPECT_GT(peak(*clip), 0.3f);
    // Looked at one by one because peak() would miss a NaN: a comparison with it is false, so
    // std::max keeps the old value.
    for (float s : clip->samples)
        ASSERT_TRUE(std::isfinite(s));
    // An effect fades out instead of stopping on a click.
    if (!c.loop) {
        EXPECT_LT(std::abs(clip->samples.back()), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Synth, GameClips,
    testing::Values(ClipCase{"music_main", true, 7.5, 8.5},
                    ClipCase{"music_recording", true, 6.0, 8.5}, ClipCase{"boost", false, 0.3, 1.5},
                    ClipCase{"recording_finish", false, 0.5, 1.5},
                    ClipCase{"click", false, 0.01, 0.2}, ClipCase{"coin", false, 0.1, 0.6},
                    ClipCase{"view_update", false, 0.2, 1.0},
                    ClipCase{"bonus_box", false, 0.3, 1.5}, ClipCase{"buy", false, 0.2, 0.8},
                    ClipCase{"venue_move", false, 1.0, 2.0},
                    ClipCase{"bonus_reward", false, 0.4, 1.2}, ClipCase{"cash_x2", false, 0.4, 1.2},
                    ClipCase{"free_cash", false, 0.3, 1.0}),
    [](const auto& test) { return test.param.name; });

TEST(Synth, KnowsOnlyTheGamesClipsAndOffersABlip) {
    EXPECT_FALSE(platform::synthesizeClip("trumpet_solo", 44100));
    const AudioClip blip = platform::neutralBlip(44100);
    EXPECT_FALSE(blip.loopable);
    EXPECT_GT(blip.seconds(), 0.02);
    EXPECT_LT(blip.seconds(), 0.3);
    EXPECT_LE(peak(blip), 1.0f);
}

TEST(Synth, MusicKeepsItsDurationAtAnotherSampleRate) {
    const auto fast = platform::synthesizeClip("music_main", 44100);
    const auto slow = platform::synthesizeClip("music_main", 22050);
    ASSERT_TRUE(fast && slow);
    EXPECT_NEAR(fast->seconds(), slow->seconds(), 1e-3);
    EXPECT_EQ(slow->sampleRate, 22050);
}

TEST(Synth, SampleAtInterpolatesAndWrapsOnlyLoops) {
    AudioClip clip{4, {0.5f, 1.0f, 0.5f, -1.0f}, false};
    // Positions count in samples, not seconds: 0.5 lies halfway between the values 0.5 and 1.0,
    // and 2.25 is a quarter of the way from 0.5 to -1.0.
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 0.5), 0.75f);
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 2.25), 0.125f);
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 3.5), -0.5f); // towards silence after the end
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 5.0), 0.0f);
    clip.loopable = true;
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 3.5), -0.25f); // towards the first sample
    // A loop wraps positions by its length of 4, so 5 reads sample 1 and -1 reads sample 3.
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, 5.0), 1.0f);
    EXPECT_FLOAT_EQ(platform::sampleAt(clip, -1.0), -1.0f);
}

TEST(Synth, ResamplingChangesLengthByThePitch) {
    const auto click = platform::synthesizeClip("click", 44100);
    ASSERT_TRUE(click);
    const std::size_t n = click->samples.size();
    // Pitch 2 reads twice as fast and leaves half the samples; one sample of slack allows for
    // rounding.
    EXPECT_NEAR(static_cast<double>(platform::resample(*click, 2.0).samples.size()), n / 2.0, 1.0);
    EXPECT_NEAR(static_cast<double>(platform::resample(*click, 0.5).samples.size()), n * 2.0, 1.0);
    EXPECT_TRUE(platform::resample(*click, 0.0).samples.empty());

    // A resampled loop is still a loop: its samples stretch exactly over one period, so its
    // last sample leads into its first as the original's does.
    const AudioClip loop{8, {0, 1, 2, 3, 4, 5, 6, 7}, true};
    const AudioClip faster = platform::resample(loop, 2.0);
    EXPECT_TRUE(faster.loopable);
    EXPECT_EQ(faster.samples, (std::vector<float>{0, 2, 4, 6}));
    const AudioClip slower = platform::resample(loop, 0.5);
    ASSERT_EQ(slower.samples.size(), 16u);
    EXPECT_FLOAT_EQ(slower.samples[15], 3.5f); // halfway from the last sample back to the first
}

TEST(Synth, ALoopCarriesWhatRingsPastItsEndIntoItsStart) {
    const std::vector<float> note(6, 1.0f);
    platform::MixBuffer loop(10, 1.0, true);
    loop.add(0.7, note, 0.5f); // samples 7, 8, 9, then 0, 1, 2
    // finish() scales the loudest sample to the level it is given: the note was mixed in at 0.5,
    // so a level of 1 doubles it.
    const AudioClip looped = std::move(loop).finish(1.0f);
    EXPECT_EQ(looped.samples, (std::vector<float>{1, 1, 1, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(looped.loopable);

    platform::MixBuffer once(10, 1.0, false);
    once.add(0.7, note, 0.5f);
    once.add(0.0, {-0.25f}, 1.0f);
    // The loudest sample is again 0.5, so a level of 0.8 scales by 1.6 and turns -0.25 into -0.4.
    // Without looping, the three samples past the end are dropped.
    const AudioClip cut = std::move(once).finish(0.8f);
    EXPECT_EQ(cut.samples, (std::vector<float>{-0.4f, 0, 0, 0, 0, 0, 0, 0.8f, 0.8f, 0.8f}));
}

} // namespace
