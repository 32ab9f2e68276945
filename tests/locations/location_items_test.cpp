/*
 * Buys levels for two decoration slots of a small test venue, one regular and one premium, and
 * follows each purchase through cash, labels, save, analytics and the model on the stage. A test
 * sets the cash, upgrades a slot and runs a frame before it reads the row. Prices, labels and
 * saved levels follow an upgrade by that frame, while the model waits until the shop is closed.
 * Building a second venue from given levels stands for a restart.
 */
#include "venue_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace venue_test;

// Keeps the events in the order they were recorded, which lets the test compare them by index.
std::vector<platform::RecordedEvent> upgradeReports(const platform::RecordingAnalytics& a) {
    std::vector<platform::RecordedEvent> out;
    for (const auto& e : a.allEvents())
        if (e.name == "location_upgrade") out.push_back(e);
    return out;
}

TEST(LocationItems, PricesFollowTheStagesUpToTheMaximum) {
    Venue v;
    v.services.progress.cash = 10000;
    game::LocationItemButton& row = v.row(kRegular);
    EXPECT_EQ(row.costText->text, "100") << "level 0 costs the next stage's base";
    EXPECT_FALSE(row.progress->object().activeSelf());

    struct Step {
        std::string cost;
        std::string step;
        float paid;
    };
    // From level 1, level × the next stage's base × 1.5.
    const Step steps[] = {{"150", "1/2", 100}, {"1.2K", "0/2", 150}, {"1.8K", "1/2", 1200}};
    float cash = v.services.progress.cash;
    for (int i = 0; i < 3; ++i) {
        v.upgrade(kRegular);
        v.frame();
        // Running total of what should be left: 10000 less 100, 150 and 1200 is 8550 after the
        // loop.
        cash -= steps[i].paid;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(row.costText->text, steps[i].cost);
        EXPECT_EQ(row.itemLevelMaxText->text, steps[i].step);
        EXPECT_EQ(row.itemLevelText->text, std::to_string(i + 1));
        EXPECT_FLOAT_EQ(v.services.progress.cash, cash);
        EXPECT_TRUE(row.progress->object().activeSelf());
    }
    // The label is shortened to 1.8K, but the record keeps the full number, because it is compared
    // with cash.
    EXPECT_EQ(v.world.get<core::LocItemsInteractData>(row.interactionEntity).cost, 1800)
        << "the availability record follows the row";

    v.upgrade(kRegular);
    v.frame();
    EXPECT_FLOAT_EQ(v.services.progress.cash, cash - 1800);
    EXPECT_FALSE(row.button->object().activeSelf());
    EXPECT_FALSE(row.costText->object().activeSelf());
    EXPECT_TRUE(row.maxLevel->activeSelf());
    // At the maximum the step reads full; by the rule for lower levels, level 4 would read 0/2.
    EXPECT_EQ(row.itemLevelMaxText->text, "2/2");
    EXPECT_EQ(v.store->loadIntArray("itemLevel", {}), (std::vector<int32_t>{4, 0}));
}

TEST(LocationItems, ReportsTheFirstLevelAndEveryNewStageOnly) {
    Venue v;
    v.services.progress.cash = 10000;
    for (int i = 0; i < 3; ++i) {
        v.upgrade(kRegular);
        v.frame();
    }
    v.upgrade(kPremium);
    v.frame();

    const auto reports = upgradeReports(v.analytics);
    // Four upgrades give two reports: regular level 1 as the first level and level 2 as the start
    // of stage 1.
    ASSERT_EQ(reports.size(), 2u) << "level 3 stays within stage 1; premium items are never told";
    // The reported name is the look after the one the row shows: at level 1 the row shows Lamp and
    // the report says Spot, at level 2 the row shows Spot and the report says Show.
    const platform::AnalyticsParams first{
        {"object_id", 0}, {"object_name", std::string("Spot")}, {"object_level", 1}};
    const platform::AnalyticsParams second{
        {"object_id", 0}, {"object_name", std::string("Show")}, {"object_level", 2}};
    EXPECT_EQ(reports[0].params, first);
    EXPECT_EQ(reports[1].params, second);
    // Nothing may be left waiting, so the reports have been sent and not just recorded.
    EXPECT_TRUE(v.analytics.eventsSinceLastSend().empty());
}

TEST(LocationItems, APremiumSlotTakesOneUpgradeAndThenShowsItsMaximum) {
    Venue v;
    v.services.progress.cash = 1000;
    game::LocationItemButton& row = v.row(kPremium);
    EXPECT_TRUE(row.button->object().activeSelf());
    EXPECT_FALSE(row.maxLevel->activeSelf());
    EXPECT_FLOAT_EQ(row.cost, 300);

    v.upgrade(kPremium);
    v.frame();
    // 1000 less the price of 300.
    EXPECT_FLOAT_EQ(v.services.progress.cash, 700);
    EXPECT_FALSE(row.button->object().activeSelf());
    EXPECT_TRUE(row.maxLevel->activeSelf());

    // After a restart any level of a premium slot shows its maximum.
    Venue again({0, 3});
    game::LocationItemButton& restored = again.row(kPremium);
    EXPECT_FALSE(restored.button->object().activeSelf());
    EXPECT_FALSE(restored.costText->object().activeSelf());
    EXPECT_TRUE(restored.maxLevel->activeSelf());
}

// The picture and the name are the look the slot has reached, the level is the level (also at
// the maximum) and the next look shows while there is one; an owned decoration shows its
// income, also at its maximum. A restart at the level reads the same.
TEST(LocationItems, ARowShowsItsLookLevelAndIncomeAsARestartDoes) {
    struct Look {
        int slot;
        const char* picture;
        const char* name;
        bool next;
        bool income;
    };
    // The position in the array is the level, so the regular slot is checked from 0 to 4 and the
    // premium one at 0 and 1. The look changes at every second level, and income shows from level
    // 1 on.
    const Look regular[] = {{kRegular, "Lamp", "Lamp", true, false},
                            {kRegular, "Lamp", "Lamp", true, true},
                            {kRegular, "Spot", "Spot", true, true},
                            {kRegular, "Spot", "Spot", true, true},
                            {kRegular, "Show", "Show", false, true}};
    const Look premium[] = {{kPremium, "Neon", "Neon", false, false},
                            {kPremium, "Neon", "Neon", false, true}};
    // The played row and the restarted row go through the same checks, so the two cannot drift
    // apart unnoticed.
    const auto expectLook = [](const game::LocationItemButton& row, int level, const Look& look) {
        EXPECT_EQ(row.image->sprite, look.picture);
        EXPECT_EQ(row.itemNameText->text, look.name);
        EXPECT_EQ(row.itemLevelText->text, std::to_string(level));
        EXPECT_EQ(row.nextLevelImage->object().activeSelf(), look.next);
        EXPECT_EQ(row.incomePanel().activeSelf(), look.income);
    };
    for (const auto& looks : {std::vector<Look>(std::begin(regular), std::end(regular)),
                              std::vector<Look>(std::begin(premium), std::end(premium))}) {
        Venue v;
        v.services.progress.cash = 10000;
        for (int level = 0; level < static_cast<int>(looks.size()); ++level) {
            const Look& look = looks[static_cast<std::size_t>(level)];
            SCOPED_TRACE("slot " + std::to_string(look.slot) + " level " + std::to_string(level));
            // Level 0 is checked as the venue starts, before anything is bought.
            if (level > 0) {
                v.upgrade(look.slot);
                v.frame();
            }
            expectLook(v.row(look.slot), level, look);
            // Only the slot under test gets a level; the other stays at 0, so the row cannot
            // borrow its values.
            std::vector<int> saved{0, 0};
            saved[static_cast<std::size_t>(look.slot)] = level;
            SCOPED_TRACE("after a restart");
            Venue restarted(saved);
            expectLook(restarted.row(look.slot), level, look);
        }
    }
}

TEST(LocationItems, APaymentThatCashDoesNotCoverIsRefused) {
    Venue v;
    v.services.progress.cash = 120;
    game::LocationItemButton& row = v.row(kRegular);
    // Two presses before the availability pass can disable the row.
    row.Upgrade();
    row.Upgrade();
    v.frame();
    EXPECT_EQ(row.itemLevel, 1);
    EXPECT_FLOAT_EQ(v.services.progress.cash, 20);
    EXPECT_EQ(upgradeReports(v.analytics).size(), 1u);
    EXPECT_EQ(v.store->loadIntArray("itemLevel", {}), (std::vector<int32_t>{1, 0}));
    // The save has to agree with the game: one level and one payment.
    EXPECT_EQ(v.store->loadDouble("cash", 0), 20);
    EXPECT_EQ(row.costText->text, "150");
}

TEST(LocationItems, ABonusUpgradeChangesLevelAndLabelsWithoutPayment) {
    Venue v;
    v.services.progress.cash = 80;
    // The slot goes from level 0 to 2 at once. The cash of 80 would not cover even the first
    // level, so an unchanged 80 shows that nothing was charged.
    v.upgrade(kRegular, 2, true);
    v.frame();
    EXPECT_FLOAT_EQ(v.services.progress.cash, 80);
    EXPECT_EQ(v.services.progress.locationItemsLevels[kRegular], 2);
    EXPECT_EQ(v.row(kRegular).costText->text, "1.2K");
    EXPECT_EQ(v.row(kRegular).itemLevelText->text, "2");
}

TEST(LocationItems, RowsStartFromTheSavedLevels) {
    // Nothing is bought here: all labels must come from the saved level alone. Level 3 is stage 3
    // / 2 = 1, one step into it.
    Venue v({3, 0});
    game::LocationItemButton& row = v.row(kRegular);
    EXPECT_EQ(row.costText->text, "1.8K");
    EXPECT_EQ(row.itemLevelMaxText->text, "1/2");
    EXPECT_EQ(row.itemNameText->text, "Spot") << "the stage level 3 shows";
    EXPECT_EQ(row.image->sprite, "Spot");
    EXPECT_EQ(v.world.get<core::LocItemsInteractData>(row.interactionEntity).level, 3);
}

TEST(LocationItems, IncomeLabelsRefreshFromTheFirstStage) {
    Venue v({3, 0});
    v.services.progress.fans = 10;
    // The refresh is asked for by a tag on an entity of its own, and the next frame answers it.
    v.world.add<core::UpdateLocItemsValuesTag>(v.world.newEntity());
    v.frame();
    // (10 fans × 1 × 3) × 2.
    EXPECT_EQ(v.row(kRegular).cashPerSecText->text, "+60/S");
    EXPECT_TRUE(v.row(kRegular).incomePanel().activeSelf());
    EXPECT_FALSE(v.row(kPremium).incomePanel().activeSelf()) << "level 0 shows no income";
}

TEST(LocationItems, TheStageChangesWhenTheShopClosesNotBefore) {
    Venue v({1, 0});
    v.services.progress.cash = 10000;
    engine::Object& position = *v.slot(kRegular).itemPosition;
    // Stands the stage 0 model there by hand, so that the swap has an old model to remove.
    v.slot(kRegular).place(v.slot(kRegular).itemLevelConfigs[0], "Decor0Stage0");
    const auto& fx = *v.slot(kRegular).fxDollarPosition->get<engine::ParticleSystem>();

    v.upgrade(kRegular); // level 2 enters stage 1
    v.frames(20);
    EXPECT_EQ(v.modelName(position), "Decor0Stage0") << "the shop is still open";

    v.closeShop();
    // The swap comes a short while after closing: it must not have happened at 0.08 s and must
    // have by 0.14 s.
    v.seconds(0.08f);
    EXPECT_EQ(v.modelName(position), "Decor0Stage0");
    v.seconds(0.06f);
    EXPECT_EQ(v.modelName(position), "Decor0Stage1");
    EXPECT_EQ(fx.playCount, 1);
    EXPECT_EQ(fx.sprite, v.slot(kRegular).itemLevelConfigs[1].buyFX);
    EXPECT_EQ(position.childCount(), 1) << "the old model is gone";
    // The request has to be used up, or the model would be placed again.
    EXPECT_TRUE(v.world.filter<ecs::Inc<core::AddItemTag>>().empty());

    // Within the stage nothing is swapped and no effect plays.
    v.upgrade(kRegular);
    v.closeShop();
    v.seconds(0.2f);
    EXPECT_EQ(v.modelName(position), "Decor0Stage1");
    EXPECT_EQ(fx.playCount, 1);
}

TEST(LocationItems, SeveralUpgradesOfOneSlotPlaceOneModel) {
    Venue v({1, 0});
    v.services.progress.cash = 10000;
    engine::Object& position = *v.slot(kRegular).itemPosition;
    v.slot(kRegular).place(v.slot(kRegular).itemLevelConfigs[0], "Decor0Stage0");
    v.frame();
    // Levels 2 and 3 are bought in separate frames with the shop open. Closing it must still give
    // one swap and one effect for the slot, not one for each purchase.
    v.upgrade(kRegular);
    v.frame();
    v.upgrade(kRegular);
    v.frame();
    v.closeShop();
    v.seconds(0.2f);
    EXPECT_EQ(position.childCount(), 1);
    EXPECT_EQ(v.modelName(position), "Decor0Stage1");
    EXPECT_EQ(v.slot(kRegular).fxDollarPosition->get<engine::ParticleSystem>()->playCount, 1);
}

} // namespace
