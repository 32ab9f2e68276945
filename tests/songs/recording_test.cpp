/*
 * Plays recordings frame by frame on the SongLoop fixture and checks cost, progress, boost and
 * finish. Progress is counted in seconds of the song and grows by frame time, taps and boost. Once
 * it is full, isOnRelese goes up and the recording waits for the answers about ads before it is
 * released. Tests that depend on the pace of taps first set the frame step to a sixtieth of a
 * second.
 */
#include "song_loop_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using song_test::song;
using song_test::SongLoop;

TEST(Recording, FirstStepTakesTheCostAndStartsBandCrowdAndMusic) {
    // A song's first three numbers are its seconds, its cost and its fans: 400 of the 1000 in cash
    // are taken, which leaves 600.
    SongLoop g({song(30, 400, 5)});
    const ecs::Entity member = g.joinFirstMember();
    g.built.stage->crowd[0]->Show(true);
    g.services.progress.cash = 1000;
    g.startRecording();
    EXPECT_FLOAT_EQ(g.services.progress.cash, 600);
    EXPECT_FALSE(g.record().isOnStart);
    EXPECT_FALSE(g.rec().popUp->activeSelf());
    EXPECT_TRUE(g.rec().recProgressBar->object().parent()->activeSelf());
    EXPECT_EQ(g.play().cash->text, "600");
    const core::PlayerData& p = g.world.get<core::PlayerData>(member);
    EXPECT_TRUE(p.animator->getBool("IsPlaying"));
    EXPECT_TRUE(p.notesFx->playing);
    EXPECT_TRUE(g.built.camera->camAnim->getBool("Rec"));
    EXPECT_TRUE(g.built.stage->crowd[0]->anim->getBool("Dance"));
    g.frame(); // the music switches a frame later
    EXPECT_EQ(g.data.sound->audioSorce->clip, g.tuning.config.recordingSound);
}

TEST(Recording, ALevelFinishesAfterItsDurationTwiceAsFastWithAllAdsOff) {
    for (const bool adsOn : {true, false}) {
        SCOPED_TRACE(adsOn ? "ads on" : "ads off");
        SongLoop g({song(30, 0, 5)});
        g.data.ads->SetEnabled(adsOn);
        const float expected = adsOn ? 30.0f : 15.0f;
        g.startRecording();
        // The two checks bracket the end by a tenth of a second on each side: 29.9 and 30.1
        // seconds with ads, 14.9 and 15.1 without.
        g.seconds(expected - 0.1f);
        EXPECT_FALSE(g.record().isOnRelese);
        EXPECT_GT(g.rec().time->text.size(), 0u);
        g.seconds(0.2f);
        EXPECT_TRUE(g.record().isOnRelese);
    }
}

// Taps count up to a person's pace, ten a second: an auto-clicker records no faster.
TEST(Recording, TapsFasterThanTenASecondCountNoMore) {
    struct Run {
        int framesBetweenTaps; // at 60 frames a second
        float seconds = 0;     // until the song is recorded
    };
    // Ten, twenty, thirty and sixty taps a second. The first run is the allowed pace and the
    // measure for the others.
    Run runs[] = {{6}, {3}, {2}, {1}};
    for (Run& run : runs) {
        SongLoop g({song(30, 0, 5)});
        g.dt = 1.0f / 60.0f;
        g.startRecording();
        // The limit of 3600 frames is a minute, twice what the song needs without a single tap, so
        // the loop ends in any case.
        for (int frame = 0; frame < 60 * 60 && !g.record().isOnRelese; ++frame) {
            // A tap runs a frame of its own, so each pass takes exactly one step whichever branch
            // it goes through, and the time added below is right for both.
            if (frame % run.framesBetweenTaps == 0)
                g.tap();
            else
                g.frame();
            run.seconds += g.dt;
        }
    }
    for (const Run& run : runs)
        EXPECT_NEAR(run.seconds, runs[0].seconds, 0.15f) << run.framesBetweenTaps;
}

TEST(Recording, EachChargingTapAddsHalfASecondOnTheNextFrame) {
    SongLoop g({song(30, 0, 5)});
    g.startRecording();
    const float before = g.record().progress;
    g.tap();
    // The tap only stores its half second here; the next frame adds it to the progress.
    EXPECT_FLOAT_EQ(g.record().progressAdd, 0.5f);
    EXPECT_NEAR(g.record().progress - before, g.dt, 1e-4); // the tap frame adds frame time only
    const float afterTap = g.record().progress;
    g.frame();
    const float charge = 0.12f - 0.1f * g.dt; // first tap gives 0.12, then decays
    // With a step of 0.02 s the charge would be 0.118, and the frame would add 0.02 + 0.5 +
    // 0.000118 = 0.520118.
    EXPECT_NEAR(g.record().progress - afterTap, g.dt + 0.5f + charge * 0.001f, 1e-4);
}

TEST(Recording, AFullBarBoostsThenDrainsAndChargesAgain) {
    SongLoop g({song(600, 0, 5)});
    g.dt = 1.0f / 60.0f;
    const ecs::Entity member = g.joinFirstMember();
    g.startRecording();
    int taps = 0;
    // The tags on the record view tell the phase: StartBoostTag while taps charge the bar,
    // BoostTag while the boost runs, EndBoostTag while the bar drains, then StartBoostTag again.
    while (g.world.has<core::StartBoostTag>(g.recordView())) {
        g.tap();
        ++taps;
        // The tap took one frame and these five make it six, a tenth of a second. They are left
        // out after the tap that fills the bar, so that the boost is measured from its beginning.
        if (g.world.has<core::StartBoostTag>(g.recordView())) g.seconds(5 * g.dt); // 10 a second
    }
    EXPECT_EQ(taps, 17); // 13 would fill it without the decay between taps
    EXPECT_TRUE(g.world.has<core::BoostTag>(g.recordView()));
    EXPECT_TRUE(g.record().isOnBoost);
    EXPECT_EQ(g.services.progress.boostCount, 1);
    EXPECT_FLOAT_EQ(g.world.get<core::PlayerData>(member).animator->speed,
                    g.tuning.config.playersBoostAnimSpeed);
    EXPECT_FLOAT_EQ(g.data.sound->audioSorce->pitch, g.tuning.config.playersBoostMusicSpeed);
    EXPECT_TRUE(g.rec().boostAnimIcon->playing);
    EXPECT_TRUE(g.built.stage->recordBoostFX[0]->playing);

    // Five seconds of boost at 60 frames a second: 30 s of progress on top of real time.
    const float start = g.record().progress;
    const float bar = g.record().boostProgress;
    g.tap(); // taps do nothing while boosting
    // Starts at one because the tap above already ran a frame of the boost.
    int frames = 1;
    for (; g.world.has<core::BoostTag>(g.recordView()); ++frames) {
        EXPECT_FLOAT_EQ(g.record().boostProgress, bar);
        g.frame();
    }
    const float n = static_cast<float>(frames);
    EXPECT_NEAR(n * g.dt, 5.0f, 2 * g.dt);
    // Over 300 frames the progress grows by about 35 seconds. Five of them are real time, and the
    // charge's share is 0.3 of the bar's value; without both, the boost's own 30 remain.
    const float gained = g.record().progress - start;
    // Besides real time, each frame adds the charge's thousandth.
    EXPECT_NEAR(gained - n * g.dt - n * bar * 0.001f, 30.0f, 0.15f);
    EXPECT_FLOAT_EQ(g.world.get<core::PlayerData>(member).animator->speed,
                    g.tuning.config.playersDefaultAnimSpeed);
    EXPECT_FLOAT_EQ(g.data.sound->audioSorce->pitch, 1);

    // A full bar drains in about a second, then charging starts over.
    EXPECT_TRUE(g.world.has<core::EndBoostTag>(g.recordView()));
    g.seconds(1.1f);
    EXPECT_FALSE(g.rec().boostAnimIcon->playing);
    EXPECT_FALSE(g.built.stage->recordBoostFX[0]->playing);
    EXPECT_TRUE(g.world.has<core::StartBoostTag>(g.recordView()));
    EXPECT_EQ(g.record().boostProgress, 0);
}

TEST(Recording, AStopRequestFinishesOnTheFollowingFrame) {
    SongLoop g({song(300, 0, 5)});
    g.startRecording();
    // Only asks for a rewarded ad. The stop itself comes with the positive answer below.
    g.rec().Ads();
    ASSERT_EQ(g.count<core::AdsRewardedData>(), 1u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::AdsRewardedData>>())
        EXPECT_EQ(g.world.get<core::AdsRewardedData>(e).placementType,
                  core::AdsPlacementType::recording);
    g.answerRewarded(true);
    g.rec().RecStop(); // a second stop in the same frame is one request
    g.frame();
    // The stop fills the progress to the song's whole length, and the frame after that finds it
    // full and finishes.
    EXPECT_FLOAT_EQ(g.record().progress, 300);
    EXPECT_FALSE(g.record().isOnRelese);
    g.frame();
    EXPECT_TRUE(g.record().isOnRelese);
}

TEST(Recording, TheFinishAsksForTheReleaseAndTheDoublingOffer) {
    SongLoop g({song(1, 0, 5)});
    g.startRecording();
    g.seconds(1.1f);
    ASSERT_TRUE(g.record().isOnRelese);
    EXPECT_FALSE(g.rec().recProgressBar->object().parent()->activeSelf());
    EXPECT_TRUE(g.rec().recButton->activeSelf());
    EXPECT_EQ(g.rec().recProgressBar->value, 0);
    EXPECT_EQ(g.rec().recBoostBar->value, 0);
    EXPECT_EQ(g.count<core::AdsVideoData>(), 1u);
    EXPECT_EQ(g.count<core::AdsRewardedData>(), 1u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::AdsRewardedData>>()) {
        const auto& r = g.world.get<core::AdsRewardedData>(e);
        EXPECT_EQ(r.placementType, core::AdsPlacementType::song);
        EXPECT_FALSE(r.onAdsClosedAction);
    }
    // The finishing sound has a source of its own, apart from the one whose music changes back
    // below.
    const auto& pending = g.data.sound->soundsSorce;
    EXPECT_EQ(pending->clip, g.tuning.config.recordingFinishSound);
    // The finish runs once while the release is awaited.
    g.frames(5);
    EXPECT_EQ(g.count<core::AdsVideoData>(), 1u);
    EXPECT_EQ(g.data.sound->audioSorce->clip, g.tuning.config.mainBackgroundMusic);
}

TEST(Recording, IncomeIsHeldWhileASongRecordsAndPaidRightAfterTheRelease) {
    SongLoop g({song(5, 0, 5)});
    g.services.progress.fans = 10; // 20 a second on an empty venue
    g.frames(2);
    g.startRecording();
    const float cash = g.services.progress.cash;
    while (!g.record().isOnRelese)
        g.frame();
    // These two seconds pass with the song finished but not released, which must hold the income
    // as the recording itself does.
    g.seconds(2);
    EXPECT_FLOAT_EQ(g.services.progress.cash, cash);
    g.continueVideoAds();
    g.answerRewarded(false);
    g.frame(); // the release, and the tick that waited for it
    EXPECT_FALSE(g.recording());
    // The two seconds of waiting alone would be worth 40, yet a single tick of 20 is paid: the
    // held time is not made up for.
    EXPECT_FLOAT_EQ(g.services.progress.cash, cash + 20);
}

} // namespace
