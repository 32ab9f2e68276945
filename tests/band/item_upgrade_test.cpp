/*
 * Checks instrument items from the shop row through payment to the save, the reports and the model
 * on stage. Each step is a request posted by a row or granted as a bonus and carried out in the
 * next frame, so tests call Upgrade or grant and then run a frame. The row, the member's data and
 * the stored level array must agree afterwards. Expected numbers follow from the small tuning,
 * where a regular item goes through three looks in four levels and a premium one is complete after
 * one step.
 */
#include "band_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace band_test;

// These are positions in the list that items() returns and in the saved level arrays, so they must
// follow the order used there.
constexpr int kRegular = 0;
constexpr int kPremium = 1;
constexpr PlayerType kLead = PlayerType::GuitarPlayer;

// Builds the full parameter set, so a comparison also fails on an extra or missing parameter. The
// integers are int32_t to match the recorded type.
platform::AnalyticsParams report(int id, const std::string& name, int level) {
    return {{"object_id", int32_t{id}}, {"object_name", name}, {"object_level", int32_t{level}}};
}

TEST(InstrumentUpgrades, PricesFollowTheStagesUpToTheMaximum) {
    Band band;
    band.services.progress.cash = 10000;
    band.openItemPage();
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    EXPECT_EQ(row.costText->text, "100") << "level 0 costs the next stage's base";
    EXPECT_EQ(row.itemLevelMaxText->text, "0/2");
    EXPECT_FALSE(row.progress->object().activeSelf());

    struct Step {
        float paid;
        std::string cost;
        std::string steps;
        float progress;
    };
    // From level 1 on: level × the next stage's base × 1.5.
    const Step steps[] = {
        {100, "150", "1/2", 0.5f}, {150, "1.2K", "0/2", 0}, {1200, "1.8K", "1/2", 0.5f}};
    // Kept alongside the game's own cash, so each step is checked against the exact sum paid:
    // 10000 - 100 - 150 - 1200 = 8550 after the loop.
    float cash = band.services.progress.cash;
    for (int i = 0; i < 3; ++i) {
        band.press(*row.button);
        cash -= steps[i].paid;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FLOAT_EQ(band.services.progress.cash, cash);
        EXPECT_EQ(row.costText->text, steps[i].cost);
        EXPECT_EQ(row.itemLevelMaxText->text, steps[i].steps);
        EXPECT_FLOAT_EQ(row.progress->value, steps[i].progress);
        EXPECT_EQ(row.itemLevelText->text, std::to_string(i + 1));
        EXPECT_TRUE(row.progress->object().activeSelf());
    }
    EXPECT_FLOAT_EQ(band.world.get<core::PlrItemsInteractData>(row.interactionEntity).cost, 1800)
        << "the availability record follows the row";

    // The fourth step ends the item. Its count then stays at "2/2" and does not start again at
    // "0/2" as it did at level 2, since no further stage follows.
    band.press(*row.button);
    EXPECT_FLOAT_EQ(band.services.progress.cash, cash - 1800);
    EXPECT_FALSE(row.button->object().activeSelf());
    EXPECT_FALSE(row.costText->object().activeSelf());
    EXPECT_TRUE(row.maxLevel->activeSelf());
    EXPECT_EQ(row.itemLevelMaxText->text, "2/2");
    EXPECT_EQ(row.newItemText->text, "");
    // The array holds one level per item; the untouched premium item stays at 0.
    EXPECT_EQ(band.store->loadIntArray("inst0", {}), (std::vector<int32_t>{4, 0}));
}

// The picture and the name are the look the item has; the caption and the small picture the
// next look, with the level it arrives at (stages of two levels). A restart reads the same.
TEST(InstrumentUpgrades, TheRowShowsItsLookAndTheNextWithTheLevelItArrivesAt) {
    struct Look {
        const char* picture;
        const char* name;
        const char* caption;
        bool next;
        const char* nextPicture;
    };
    // Indexed by level. The look is level / 2, and the next one arrives at (level / 2 + 1) × 2, so
    // level 3 shows Guitar and announces Star for level 4.
    const Look looks[] = {
        {"P", "Pick", "New Guitar at lvl 2", true, "G"},
        {"P", "Pick", "New Guitar at lvl 2", true, "G"},
        {"G", "Guitar", "New Star at lvl 4", true, "S"},
        {"G", "Guitar", "New Star at lvl 4", true, "S"},
        {"S", "Star", "", false, ""},
    };
    const auto expectLook = [](const game::PlayerItemButton& row, const Look& look) {
        EXPECT_EQ(row.image->sprite, look.picture);
        EXPECT_EQ(row.itemNameText->text, look.name);
        EXPECT_EQ(row.newItemText->text, look.caption);
        EXPECT_EQ(row.nextLevelImage->object().activeSelf(), look.next);
        // Without a next look the small picture is hidden, and what it holds is not checked.
        if (look.next) {
            EXPECT_EQ(row.nextLevelImage->sprite, look.nextPicture);
        }
    };
    Band band;
    band.services.progress.cash = 10000;
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        if (level > 0) {
            row.Upgrade();
            band.frame();
        }
        ASSERT_EQ(row.itemLevel, level);
        EXPECT_EQ(row.itemLevelText->text, std::to_string(level));
        expectLook(row, looks[level]);
        SCOPED_TRACE("after a restart");
        // Opened on the same store while the first Band is still alive, so each level must already
        // be saved when its frame ends.
        Band restarted(band.store);
        expectLook(restarted.instrumRow(kLead, kRegular), looks[level]);
    }

    game::PlayerItemButton& premium = band.instrumRow(kLead, kPremium);
    // A premium item has a single step, so its caption names no level and the next look is its own
    // picture.
    expectLook(premium, {"G", "Golden", "New Golden", true, "G"});
    band.grant<core::AddInstrumData>(kLead, kPremium, 1);
    band.frame();
    expectLook(premium, {"G", "Golden", "", false, ""});
}

TEST(InstrumentUpgrades, ReportTheFirstLevelAndEveryNewStageOfRegularItemsOnly) {
    Band band;
    band.services.progress.cash = 10000;
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    for (int i = 0; i < 4; ++i) {
        row.Upgrade();
        band.frame();
    }
    // The four steps above cost 3250 in all, so cash still covers the 300 of this purchase; it is
    // absent from the reports because the item is premium.
    band.instrumRow(kLead, kPremium).Upgrade();
    band.frame();

    // Level 3 is missing because it neither is the first level nor starts a stage. The name is
    // that of the next look, so level 1 reports Guitar, while level 4 has none after it and
    // reports the last, Star.
    const std::vector<platform::RecordedEvent> expected{
        {"instrument_upgrade", report(0, "Guitar", 1)},
        {"instrument_upgrade", report(0, "Star", 2)},
        {"instrument_upgrade", report(0, "Star", 4)}};
    EXPECT_EQ(band.events("instrument_upgrade"), expected);
    EXPECT_TRUE(band.analytics.eventsSinceLastSend().empty());
}

TEST(InstrumentUpgrades, ABonusAddsLevelsWithoutPayment) {
    Band band;
    // Exactly the price of the first step, so the bonus afterwards is tested with no cash at all.
    band.services.progress.cash = 100;
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    row.Upgrade();
    band.frame();
    ASSERT_FLOAT_EQ(band.services.progress.cash, 0);

    band.grant<core::AddInstrumData>(kLead, kRegular, 2);
    band.frame();
    EXPECT_FLOAT_EQ(band.services.progress.cash, 0);
    EXPECT_EQ(row.itemLevel, 3);
    EXPECT_FLOAT_EQ(row.cost, 1800) << "the price of the step from level 3";
    // The bonus goes from 1 to 3 and passes the stage start at 2 without stopping there. It is
    // still reported, with the level it arrives at.
    EXPECT_EQ(band.events("instrument_upgrade").back().params, report(0, "Star", 3));
    EXPECT_EQ(band.world.get<core::PlayerData>(band.memberEntity(kLead)).instrumLevel[0], 3);
}

TEST(InstrumentUpgrades, APaymentThatCashDoesNotCoverIsRefused) {
    Band band;
    // Enough for the first step at 100 but not for the second, which costs 150 when only 20 is
    // left. The price has to be checked for each request as it is carried out.
    band.services.progress.cash = 120;
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    // Two presses before the availability pass can disable the row.
    row.Upgrade();
    row.Upgrade();
    band.frame();
    EXPECT_EQ(row.itemLevel, 1);
    EXPECT_FLOAT_EQ(band.services.progress.cash, 20);
    EXPECT_EQ(band.events("instrument_upgrade").size(), 1u);
    // The refused request is removed as well; if it stayed, it could be carried out later, once
    // cash allows it.
    EXPECT_TRUE(band.world.filter<ecs::Inc<core::AddInstrumData>>().empty());
    EXPECT_EQ(band.store->loadIntArray("inst0", {}), (std::vector<int32_t>{1, 0}));

    band.grant<core::AddInstrumData>(kLead, kRegular, 1);
    band.frame();
    EXPECT_EQ(row.itemLevel, 2) << "a bonus needs no cash";
}

TEST(InstrumentUpgrades, TheStageModelChangesWithEffectsUntilTheLastIsShown) {
    Band band;
    band.services.progress.cash = 10000;
    game::PlayerItemButton& row = band.instrumRow(kLead, kRegular);
    game::ItemsList& list = *band.member(kLead).instrum[kRegular];
    const engine::AudioSource& sounds = *band.data.sound->soundsSorce;
    const auto shown = [&] {
        std::vector<bool> out;
        for (const auto& view : list.itemsViews)
            out.push_back(view->activeSelf());
        return out;
    };
    // Indexed by level - 1, as the loop starts at level 1. One view is active at a time, and it
    // changes only at levels 2 and 4.
    const std::vector<std::vector<bool>> looks{
        {true, false, false}, {false, true, false}, {false, true, false}, {false, false, true}};
    for (int level = 1; level <= 4; ++level) {
        row.Upgrade();
        band.frame();
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(shown(), looks[static_cast<std::size_t>(level - 1)]);
        EXPECT_EQ(list.dollarFX->playCount, level) << "also when the look stays";
        EXPECT_EQ(sounds.playCount(), level);
        EXPECT_EQ(sounds.clip, "view_update");
    }
    // Goes one past the last stage. The level and the row's particles still move on, while the
    // stage model, its effect and the sound stay as they were at level 4.
    band.grant<core::AddInstrumData>(kLead, kRegular, 1);
    band.frame();
    EXPECT_EQ(row.itemLevel, 5);
    EXPECT_EQ(row.particles->playCount, 5) << "the row still shows the step";
    EXPECT_EQ(list.dollarFX->playCount, 4);
    EXPECT_EQ(sounds.playCount(), 4);
    EXPECT_TRUE(band.world.filter<ecs::Inc<core::AddInstrumData>>().empty());
}

TEST(InstrumentUpgrades, PremiumItemsAreBoughtOnceAndPremiumMembersHaveNoPages) {
    Band band;
    band.services.progress.cash = 1000;
    game::PlayerItemButton& premium = band.instrumRow(kLead, kPremium);
    EXPECT_TRUE(premium.isPremium);
    // The premium value of 10 is written as a percentage, and before the purchase already.
    EXPECT_EQ(premium.valueText->text, "10%");
    EXPECT_EQ(premium.newItemText->text, "New Golden");
    EXPECT_EQ(premium.costText->text, "300");
    EXPECT_FALSE(premium.maxLevel->activeSelf());

    premium.Upgrade();
    band.frame();
    // 1000 - 300 = 700, and this single step removes the button and shows the finished mark.
    EXPECT_FLOAT_EQ(band.services.progress.cash, 700);
    EXPECT_FALSE(premium.button->object().activeSelf());
    EXPECT_TRUE(premium.maxLevel->activeSelf());
    EXPECT_TRUE(band.member(kLead).instrum[kPremium]->itemsViews[0]->activeSelf());

    for (engine::Object* content :
         {band.shop->instrumContent.get(), band.shop->styleContent.get()}) {
        ASSERT_EQ(content->childCount(), 6) << "one page per regular member";
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(content->child(i).get<game::PlayerSetNode>()->playerName->text,
                      "Member" + std::to_string(i));
    }
    // Premium members have no item lists in the tuning, so no button components are created for
    // them; code that reads these must check for them first.
    const ecs::Entity astro = band.memberEntity(PlayerType::PremiumChar01);
    EXPECT_FALSE(band.world.has<core::InstrumButtonsData>(astro));
    EXPECT_FALSE(band.world.has<core::StyleButtonsData>(astro));
}

TEST(InstrumentUpgrades, RowsRestoredAtTheirMaximumStartFinished) {
    auto store = freshStore();
    saveHired(*store, {0, 1});
    // Regular item at its last level, premium item bought. The rows must get their finished look
    // during loading, as no upgrade runs in this test.
    store->saveIntArray("inst1", {4, 1});
    Band band(store);
    game::PlayerItemButton& row = band.instrumRow(PlayerType::PianoPlayer, kRegular);
    EXPECT_FALSE(row.button->object().activeSelf());
    EXPECT_FALSE(row.costText->object().activeSelf());
    EXPECT_TRUE(row.maxLevel->activeSelf());
    EXPECT_EQ(row.itemLevelMaxText->text, "2/2");
    EXPECT_FLOAT_EQ(row.progress->value, 1);
    EXPECT_EQ(row.image->sprite, "S");

    game::PlayerItemButton& premium = band.instrumRow(PlayerType::PianoPlayer, kPremium);
    EXPECT_FALSE(premium.button->object().activeSelf());
    EXPECT_TRUE(premium.maxLevel->activeSelf());
    EXPECT_EQ(premium.valueText->text, "10%");
}

} // namespace
