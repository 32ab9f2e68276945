/*
 * Checks how the income per second is worked out and what a tick does with it: pay, save, send
 * coins and refresh prices. UpdateCashTag asks for a new rate, but a tick pays the rate already
 * stored, so a new fan count shows in the pay only from the next tick. A SongLoop's first frame
 * holds the first tick.
 */
#include "core/components/ui.hpp"
#include "economy/crowd_body.hpp"
#include "locations/location_item_pos.hpp"
#include "tests/songs/song_loop_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using song_test::SongLoop;

// The tag is added only when the view doesn't carry it yet.
void rate(SongLoop& g) {
    if (!g.world.has<core::UpdateCashTag>(g.playView()))
        g.world.add<core::UpdateCashTag>(g.playView());
    g.frame();
}

TEST(CashRate, FansTimesDecorationBonusTimesTheVenueFactor) {
    SongLoop g;
    auto& slots = g.built.stage->locationItemsPoses;
    ASSERT_GE(slots.size(), 2u);
    slots[0]->premiumItem = false;
    slots[0]->itemLevelConfigs[0].value = 0.5f;
    slots[1]->premiumItem = true;
    slots[1]->itemLevelConfigs[0].value = 0.25f;
    g.services.progress.fans = 1000;
    rate(g);
    EXPECT_FLOAT_EQ(g.services.progress.cashBySec, 2000);
    EXPECT_EQ(g.play().cashByFan->text, "2.0K/s");

    // The rate is fans × (1 + bonuses) × 2. At level 4 the first item adds 4 × 0.5, so 1000 × 3 ×
    // 2 = 6000.
    g.services.progress.locationItemsLevels[0] = 4;
    rate(g);
    EXPECT_FLOAT_EQ(g.services.progress.cashBySec, 1000 * 3 * 2);

    // A premium item counts its base value once whatever its level.
    for (const int level : {1, 7}) {
        g.services.progress.locationItemsLevels[1] = level;
        rate(g);
        EXPECT_FLOAT_EQ(g.services.progress.cashBySec, 1000 * 3.25f * 2);
    }
}

TEST(CashIncome, PaysTheRateEverySecondAndTwiceThatWhileDoubled) {
    SongLoop g;
    g.services.progress.fans = 50;
    g.frame(); // the rate (100) is computed after the first tick
    EXPECT_EQ(g.play().cash->text, "500");
    const double before = g.scene.time().time;
    EXPECT_FLOAT_EQ(g.nextTick(), 100);
    EXPECT_NEAR(g.scene.time().time - before, 1.0, 2.5 * g.dt); // a second plus a frame
    EXPECT_EQ(g.play().cash->text, "600");
    g.play().CashX2();
    EXPECT_FLOAT_EQ(g.nextTick(), 200);
    EXPECT_FLOAT_EQ(g.nextTick(), 200);
}

TEST(CashIncome, SavesFromTheTenthTickOfTheRunOn) {
    SongLoop g;
    g.services.progress.fans = 1;
    g.frame(); // tick 1
    // The half second leaves room for ticks that come a frame late.
    g.seconds(8.5f);
    EXPECT_EQ(g.store->loadDouble("cash", -1), -1); // nine ticks, nothing saved
    g.seconds(1.0f);
    EXPECT_FLOAT_EQ(g.store->loadDouble("cash", -1), g.services.progress.cash);
    const float tenth = g.services.progress.cash;
    // The eleventh tick saves too, so saving goes on with every tick, not every tenth.
    g.seconds(1.0f);
    EXPECT_GT(g.services.progress.cash, tenth);
    EXPECT_FLOAT_EQ(g.store->loadDouble("cash", -1), g.services.progress.cash);
}

TEST(CashIncome, ACoinFliesFromEveryShownCrowdMemberToTheCashLabel) {
    SongLoop g;
    // Slot 1 is left alone, so a coin for it would make the count three.
    g.built.stage->crowd[0]->Show(true);
    g.built.stage->crowd[2]->Show(true);
    g.frame();
    ASSERT_EQ(g.count<core::ParticleData>(), 2u);
    for (ecs::Entity e : g.world.each<ecs::Inc<core::ParticleData>>()) {
        const core::ParticleData& coin = g.world.get<core::ParticleData>(e);
        EXPECT_TRUE(coin.endPos == engine::Ref<engine::Object>(&g.play().cash->object()));
        // A new coin starts hidden, with t at or below 0 as a wait before the flight.
        EXPECT_FALSE(coin.particle->activeSelf());
        EXPECT_LE(coin.t, 0);
        EXPECT_GE(coin.t, -g.built.stage->crowdParticleSpeed);
        EXPECT_EQ(coin.particle->parent(), &g.built.camera->cam->object());
    }
}

TEST(CashIncome, PricesAreReconsideredWhileTheSongListIsOpen) {
    SongLoop g;
    g.services.progress.fans = 1;
    g.frame();
    g.rec().SongRecording();
    g.frame(); // the list opens: one request
    EXPECT_EQ(g.count<core::UpdateButtonsTag>(), 1u);
    g.nextTick();
    // Nothing removes the requests in these frames, so they add up: one for opening, one for the
    // tick, none after closing.
    EXPECT_EQ(g.count<core::UpdateButtonsTag>(), 2u);
    g.rec().CloseMenu();
    g.nextTick();
    EXPECT_EQ(g.count<core::UpdateButtonsTag>(), 2u);
}

} // namespace
