/*
 * Follows doubled income from start to end, along with the button and timer that show it. Two
 * timers on the play view hold the state: X2Data while income is doubled, X2FreeData for the wait
 * that follows a free period. Where minutes must pass, the tests set a frame step of a quarter or
 * half a second to get through them.
 */
#include "tests/songs/song_loop_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using song_test::SongLoop;

// X2Data is looked for first, so it wins if both timers are there.
std::string state(SongLoop& g) {
    const ecs::Entity v = g.playView();
    if (g.world.has<core::Timer<core::X2Data>>(v)) return "doubled";
    if (g.world.has<core::Timer<core::X2FreeData>>(v)) return "cooldown";
    return "normal";
}

TEST(DoubledCash, EachPeriodOfARunLastsLongerThanTheOneBefore) {
    SongLoop g;
    g.tuning.config.x2CashInterval = 120;
    g.tuning.config.adsExtraInterval = 30;
    g.dt = 0.25f;
    g.frame();
    // Each period adds 30 s to the last. The state is read half a second before and after its end.
    for (const int length : {120, 150, 180}) {
        SCOPED_TRACE(length);
        g.play().CashX2();
        EXPECT_FALSE(g.x2().button->object().activeSelf());
        EXPECT_TRUE(g.x2().timer->activeSelf());
        EXPECT_FALSE(g.x2().freeHolder->activeSelf());
        EXPECT_EQ(g.x2().GetDelay(), length);
        g.seconds(static_cast<float>(length) - 0.5f);
        EXPECT_EQ(state(g), "doubled");
        g.seconds(1.0f);
        EXPECT_EQ(state(g), "normal");
        EXPECT_TRUE(g.x2().button->object().activeSelf());
        EXPECT_TRUE(g.x2().button->interactable);
        EXPECT_FALSE(g.x2().timer->activeSelf());
    }
}

TEST(DoubledCash, AStartDuringAPeriodAddsNothing) {
    SongLoop g;
    g.frame();
    g.play().CashX2();
    g.seconds(10);
    g.play().CashX2();
    g.play().CashX2Free();
    EXPECT_EQ(g.count<core::Timer<core::X2Data>>(), 1u);
    EXPECT_EQ(g.play().x2Count, 1);
    // The delay counts down: 120 - 10 = 110. A restarted period would read 120.
    EXPECT_NEAR(g.world.get<core::Timer<core::X2Data>>(g.playView()).delay, 110, 0.1);
}

TEST(DoubledCash, AFreePeriodIsFollowedByAFiveMinuteCooldown) {
    SongLoop g;
    g.dt = 0.5f;
    g.frame();
    g.play().CashX2Free();
    EXPECT_TRUE(g.x2().timer->activeSelf());
    // One second past the 120 s of doubling.
    g.seconds(121);
    EXPECT_EQ(state(g), "cooldown");
    EXPECT_FALSE(g.x2().button->interactable);
    EXPECT_FALSE(g.x2().button->object().activeSelf());
    EXPECT_TRUE(g.x2().freeHolder->activeSelf());
    EXPECT_EQ(g.x2().GetDelay(), 300);
    // Income is normal again during the cool-down.
    g.services.progress.fans = 5;
    // Fans were set directly, so a new rate must be asked for. The first tick lets it settle; the
    // second pays 5 × 2 = 10, not the doubled 20.
    g.world.add<core::UpdateCashTag>(g.playView());
    g.nextTick();
    EXPECT_FLOAT_EQ(g.nextTick(), 10);

    // The cooldown ends about 420 s after the start; this stops a few seconds short of it.
    g.seconds(290);
    EXPECT_EQ(state(g), "cooldown");
    g.seconds(10);
    EXPECT_EQ(state(g), "normal");
    EXPECT_TRUE(g.x2().button->interactable);
    EXPECT_TRUE(g.x2().button->object().activeSelf());
    EXPECT_FALSE(g.x2().freeHolder->activeSelf());
    EXPECT_FALSE(g.x2().timer->activeSelf());
}

TEST(DoubledCash, TheButtonCountsDownTheWholeSecondsLeft) {
    SongLoop g;
    g.dt = 0.25f;
    g.frame();
    g.play().CashX2();
    g.seconds(22.75f);
    EXPECT_EQ(g.x2().timerText->text, "1:38"); // 97.25 s, as minutes and whole seconds left
    EXPECT_FLOAT_EQ(g.x2().timerCircle->fillAmount, 97.0f / 120.0f);
}

TEST(DoubledCash, TheButtonAsksTheAdFlowForAnX2CashAd) {
    SongLoop g;
    g.scene.queuePress(*g.x2().button);
    g.frame();
    // The press only makes a request, with its placement set and both callbacks empty.
    ASSERT_EQ(g.count<core::AdsRewardedData>(), 1u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::AdsRewardedData>>()) {
        const auto& r = g.world.get<core::AdsRewardedData>(e);
        EXPECT_EQ(r.placementType, core::AdsPlacementType::x2cash);
        EXPECT_FALSE(r.onAdsWatchedAction);
        EXPECT_FALSE(r.onAdsClosedAction);
    }
}

} // namespace
