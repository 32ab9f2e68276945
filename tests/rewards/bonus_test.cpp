// Bonus boxes in the whole game (the shipped tuning, past the tutorial unless a test says
// otherwise): when a due box is offered, what it may hold, and what taking it grants.

#include "app/game_session.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_button.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "rewards/bonus_box.hpp"
#include "rewards/bonus_items.hpp"
#include "rewards/bonus_menu.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/audio_handler.hpp"
#include "ui/shop_menu.hpp"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BonusGame : ::testing::Test {
    // Each in-memory database is new, empty and separate from the others, so a test starts from
    // exactly what it saves itself.
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    // Declared last and so destroyed first, while the store and the analytics it was given still
    // exist.
    std::unique_ptr<app::GameSession> game;

    // Marks the save as one past the tutorial. A test that replaces the store has to write this
    // again.
    BonusGame() { store->saveBool("isFirst", false); }

    void start() {
        // The session reads the save when it starts, so levels and hired members have to be stored
        // before start() is called.
        game =
            std::make_unique<app::GameSession>(tuning, app::SessionServices{*store, analytics}, 1);
        frame();
    }
    void frame() { game->frame(1.0f / 60.0f); }
    ecs::World& world() { return *game->world(); }
    const core::GameData& data() { return game->startup().gameData(); }
    game::BonusMenu& menu() { return *game->mainScene().ui->bonusMenu; }
    game::ShopMenu& shop() { return *game->mainScene().ui->shopMenu; }
    template <class T> std::size_t count() { return world().filter<ecs::Inc<T>>().count(); }

    // Brings the armed box due in the next frame.
    void boxDue() {
        // Setting the delay to 0 spares the test the 60 to 119 seconds of frames that a box
        // normally takes.
        for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::BonusTag>>>())
            world().get<core::Timer<core::BonusTag>>(e).delay = 0;
        frame();
    }
    game::PlayerItemButton& row(const engine::Ref<engine::Object>& content, int member, int item) {
        // Neither lookup is checked for null, so the member and the item must exist in that list.
        const auto& page = *content->child(member).get<game::PlayerSetNode>();
        return *page.content->child(item).get<game::PlayerItemButton>();
    }
    void saveEverythingAt(int level) {
        // One level for each decoration slot, and three each for the instruments and styles of
        // member 0. Other members are not raised, which is enough as long as no one else is hired.
        store->saveIntArray("itemLevel", std::vector<int>(tuning.decorationSlots.size(), level));
        store->saveIntArray("inst0", {level, level, level});
        store->saveIntArray("stl0", {level, level, level});
    }
};

TEST(BonusBox, ArmingDrawsWholeSecondsFromSixtyUpToButNotIncluding120) {
    ecs::World world;
    engine::Random random(7);
    std::map<float, int> drawn;
    // 3000 draws over 60 possible values make about 50 of each, so a value that can be drawn is
    // practically certain to appear. The fixed seed makes each run the same.
    for (int i = 0; i < 3000; ++i)
        game::ArmBonusBox(world, random, core::Configuration{});
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<core::BonusTag>>>()) {
        const auto& timer = world.get<core::Timer<core::BonusTag>>(e);
        ASSERT_TRUE(timer.component.has_value());
        ++drawn[timer.delay];
    }
    // The map is sorted, so its ends are the smallest and largest delay. From 60 to 119 there are
    // 60 whole seconds; a range that included 120 would give 61 entries and end at 120.
    EXPECT_EQ(drawn.begin()->first, 60.0f);
    EXPECT_EQ(drawn.rbegin()->first, 119.0f);
    EXPECT_EQ(drawn.size(), 60u) << "every whole second in between";
}

TEST_F(BonusGame, ADueBoxIsOfferedWithItsSoundOnlyPastTheTutorialAndWithSomethingToRaise) {
    struct Case {
        const char* name;
        bool tutorial;
        bool maxed;
        bool nobodyHired;
        bool offered;
    };
    // The first row meets all the conditions, and each other row breaks just one of them, so a
    // failure points to that condition.
    const Case cases[] = {
        {"upgradeable", false, false, false, true},
        {"tutorial running", true, false, false, false},
        {"every item at the highest level", false, true, false, false},
        {"no hired regular member", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps the highest levels saved by one case out of the next.
        store = platform::SqliteSaveStore::open(":memory:", nullptr);
        store->saveBool("isFirst", false);
        // The venue's later items stay out of reach whatever their level.
        if (c.maxed) saveEverythingAt(tuning.config.itemLevelMax);
        start();
        // Set after the start, because the save says that the tutorial is over.
        if (c.tutorial) game->mainScene().ui->tutorial->isActive = true;
        if (c.nobodyHired)
            for (ecs::Entity e : world().each<ecs::Inc<core::PlayerData, core::ActiveTag>>())
                world().del<core::ActiveTag>(e);
        // Starting the game arms exactly one box. Without it boxDue would have nothing to bring
        // forward, and the cases that expect no offer would pass for the wrong reason.
        ASSERT_EQ(count<core::Timer<core::BonusTag>>(), 1u);
        game::AudioHandler& sound = *data().sound;
        // Cleared so that a match below can only come from the offer itself.
        sound.soundsSorce->clip.clear();

        boxDue();
        frame();
        EXPECT_EQ(menu().bonusButton->object().activeSelf(), c.offered);
        EXPECT_EQ(sound.soundsSorce->clip == tuning.config.bonusBoxSound, c.offered);
        // Offered: nothing is armed until the menu closes; otherwise a new box is on its way.
        EXPECT_EQ(count<core::Timer<core::BonusTag>>(), c.offered ? 0u : 1u);
        // The due marker is used up in each case, offered or not, so it cannot set off another
        // offer in a later frame.
        EXPECT_EQ(count<core::BonusTag>(), 0u);
    }
}

TEST_F(BonusGame, EachVenueItemEntersOncePerHiredMemberAndAnItemAtItsLastLookNever) {
    store->saveBool("act1", true); // two hired regular members
    // The first guitar shows its last look.
    store->saveIntArray("inst0", {tuning.config.itemLevelMax, 0, 0});
    start();
    const std::vector<core::BonusData> list = game::BonusCandidates(world(), data());
    // Counted per row object, so an item that enters the list twice is seen as 2 and not merged.
    std::map<const engine::Object*, int> entries;
    for (const core::BonusData& c : list)
        ++entries[c.itemButton.get()];

    const engine::Object& venue = *shop().locationContent;
    for (int slot = 0; slot < venue.childCount(); ++slot) {
        const auto& r = *venue.child(slot).get<game::LocationItemButton>();
        // Only items of the first venue that are not premium may enter. Each of them is expected
        // twice, once for each of the two hired members. Looking up a row that is not in the map
        // yields 0, which covers the others.
        const bool reachable = r.locationId <= 0 && !r.isPremium;
        EXPECT_EQ(entries[&venue.child(slot)], reachable ? 2 : 0) << "slot " << slot;
    }
    for (int member : {0, 1})
        for (int item = 0; item < 3; ++item) {
            // Of the twelve rows of the two members only the first guitar is left out, as it has
            // no further look to reach.
            const bool lastLook = member == 0 && item == 0;
            EXPECT_EQ(entries[&row(shop().instrumContent, member, item).object()],
                      lastLook ? 0 : 1);
            EXPECT_EQ(entries[&row(shop().styleContent, member, item).object()], 1);
        }
    // Below the highest level it still counts as upgradeable.
    EXPECT_GT(game::CountUpgradeable(world(), data()), 0);
}

TEST_F(BonusGame, TakingTheBoxRaisesTheItemToItsNextLookForFree) {
    // The styles and instruments start at different levels, and the decorations stay unraised, so
    // the raise depends on the row drawn. If a look took 5 levels, a style at 1 would need 4 and
    // an instrument at 3 would need 2.
    store->saveIntArray("stl0", {1, 1, 1});
    store->saveIntArray("inst0", {3, 3, 3});
    start();
    menu().Show();
    // Show only opens the menu; the box's content is chosen in the frame that follows.
    frame();
    ASSERT_EQ(count<core::BonusData>(), 1u);
    // A copy, because the entity that holds the data is gone once the box has been taken.
    core::BonusData chosen;
    for (ecs::Entity e : world().each<ecs::Inc<core::BonusData>>())
        chosen = world().get<core::BonusData>(e);
    ASSERT_TRUE(chosen.itemButton);
    EXPECT_EQ(menu().itemName->text, chosen.name);
    EXPECT_EQ(menu().preview->sprite, chosen.preview);

    // The chosen row's level before, and where it lands: the start of its next look.
    const auto level = [&] {
        // The draw may pick a member's row or a decoration, so the first kind is tried and the
        // second is used if it is absent.
        if (auto* r = chosen.itemButton->get<game::PlayerItemButton>()) return r->itemLevel;
        return chosen.itemButton->get<game::LocationItemButton>()->itemLevel;
    };
    const int before = level();
    const float cash = game->services().progress.cash;
    const std::size_t armed = count<core::Timer<core::BonusTag>>();
    menu().OpenBonus();
    EXPECT_TRUE(menu().GetBonusPage->activeSelf());
    menu().AddBonus();
    EXPECT_FALSE(menu().object().child(0).activeSelf());
    frame(); // the grant's requests, handled by the upgrade systems in the next frame
    frame();
    EXPECT_EQ(level(), before + chosen.addLevel);
    EXPECT_EQ(level() % tuning.config.itemViewChangeLevel, 0);
    EXPECT_EQ(game->services().progress.cash, cash);
    // The free raise has to play the reward sound and not the purchase sound, although it goes
    // through the same upgrade systems.
    const auto heard = data().sound->soundsSorce->pendingOneShots();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "bonus_reward"), heard.end());
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "buy"), heard.end()) << "nothing was paid";
    EXPECT_EQ(count<core::BonusData>(), 0u);
    EXPECT_EQ(count<core::Timer<core::AddItemTag>>(), 1u) << "the views follow 0.5 s later";
    EXPECT_EQ(count<core::Timer<core::BonusTag>>(), armed + 1) << "closing arms the next box";
}

// Whatever row the box holds, the row's own upgrade raises it, and the box pays for it.
TEST_F(BonusGame, ABoxRaisesADecorationAnInstrumentOrAStyleForFree) {
    struct Case {
        const char* kind;
        // Functions and not references: start() builds a new session for each case, so the row has
        // to be looked up in the current one.
        std::function<engine::Object&()> row;
        std::function<int()> level;
    };
    const auto decoration = [&]() -> game::LocationItemButton& {
        return *shop().locationContent->child(0).get<game::LocationItemButton>();
    };
    const std::vector<Case> cases = {
        {"decoration", [&]() -> engine::Object& { return decoration().object(); },
         [&] { return decoration().itemLevel; }},
        {"instrument",
         [&]() -> engine::Object& { return row(shop().instrumContent, 0, 0).object(); },
         [&] { return row(shop().instrumContent, 0, 0).itemLevel; }},
        {"style", [&]() -> engine::Object& { return row(shop().styleContent, 0, 0).object(); },
         [&] { return row(shop().styleContent, 0, 0).itemLevel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        start();
        menu().Show();
        frame();
        const int before = c.level();
        // Replaces whatever the draw put into the box with the row under test and a raise of 2, so
        // each kind is covered without depending on chance.
        for (ecs::Entity e : world().each<ecs::Inc<core::BonusData>>()) {
            core::BonusData& box = world().get<core::BonusData>(e);
            box.itemButton = &c.row();
            box.addLevel = 2;
        }
        game->services().progress.cash = 0; // no price could be paid
        menu().OpenBonus();
        menu().AddBonus();
        frame();
        frame();
        EXPECT_EQ(c.level(), before + 2);
        EXPECT_EQ(game->services().progress.cash, 0);
        game->shutdown();
    }
}

TEST_F(BonusGame, OneAdGrantsOneBoxHoweverTheMenuIsLeft) {
    // Each way of leaving boxes behind, then the rest of the frames; a box the ad opened is
    // the only one that counts.
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas capture nothing and get the running test as their
        // argument.
        void (*play)(BonusGame&);
        // How many boxes may pay out in total, each worth one step to the next look.
        int looks;
    };
    const Case cases[] = {
        {"closed unopened, the next one taken",
         [](BonusGame& t) {
             t.menu().Show();
             t.frame();
             t.menu().Close();
             t.menu().Show();
             t.frame();
             t.menu().OpenBonus();
             t.menu().AddBonus();
         },
         1},
        {"shown twice before its content was chosen",
         [](BonusGame& t) {
             // The second Show comes before the frame that chooses the content, so two boxes could
             // be waiting. Only one may pay out.
             t.menu().Show();
             t.menu().Show();
             t.frame();
             t.menu().OpenBonus();
             t.menu().AddBonus();
         },
         1},
        {"opened with the ad, then closed",
         [](BonusGame& t) {
             // Closing after the ad grants the opened box even though AddBonus is never called.
             t.menu().Show();
             t.frame();
             t.menu().OpenBonus();
             t.menu().Close();
         },
         1},
        {"the ad ends after the box was closed",
         [](BonusGame& t) {
             // The ad ends when its box is already gone. It must not pay out then, nor count for
             // the box shown next, which is closed unopened.
             t.menu().Show();
             t.frame();
             t.menu().Close();
             t.menu().OpenBonus();
             t.menu().Show();
             t.frame();
             t.menu().Close();
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store = platform::SqliteSaveStore::open(":memory:", nullptr);
        store->saveBool("isFirst", false);
        start();
        c.play(*this);
        frame();
        frame();
        EXPECT_EQ(count<core::BonusData>(), 0u);
        // Adds up the levels of the decorations and of each hired member's instruments and styles.
        // The new save starts them at 0, where the next look is exactly itemViewChangeLevel levels
        // away, so the total is that step times the looks granted. A box paid twice would double
        // it.
        int levels = 0;
        for (const auto& slot : game->services().progress.locationItemsLevels)
            levels += slot;
        for (ecs::Entity e : world().each<ecs::Inc<core::PlayerData, core::ActiveTag>>())
            for (const auto* list : {&world().get<core::PlayerData>(e).instrumLevel,
                                     &world().get<core::PlayerData>(e).styleLevel})
                for (int l : *list)
                    levels += l;
        EXPECT_EQ(levels, c.looks * tuning.config.itemViewChangeLevel);
    }
}

TEST_F(BonusGame, ABoxOpenedWithNothingLeftToHoldClosesWithoutAskingForAnAd) {
    // As when the last items were bought while the box waited to be tapped.
    saveEverythingAt(tuning.config.itemLevelMax);
    start();
    const std::size_t armed = count<core::Timer<core::BonusTag>>();
    menu().Show();
    // The menu does open at first, since nothing is known about the content until the frame looks
    // for it. That frame finds no candidate and closes it again.
    ASSERT_TRUE(menu().object().child(0).activeSelf());
    frame();
    EXPECT_FALSE(menu().object().child(0).activeSelf());
    EXPECT_EQ(count<core::BonusData>(), 0u);
    // The player is not asked to watch an ad for an empty box, and the last check makes sure that
    // no upgrade was requested either.
    EXPECT_EQ(count<core::AdsRewardedData>(), 0u);
    EXPECT_EQ(count<core::Timer<core::BonusTag>>(), armed + 1) << "the next box is armed";
    EXPECT_EQ(count<core::UpgradeItemLevelData>(), 0u);
}

} // namespace
