/*
 * Takes a test venue through the move to the next location: opening the menu, seeing the price and
 * what is missing, confirming, and having the stage model swapped behind a fade. Requests travel
 * as tags on entities, so a test adds one or calls the menu, then runs a frame before looking. A
 * confirm pays, saves and reports by the next frame; the model follows about a second later. The
 * loading of a saved venue at the start is checked as well.
 */
#include "venue_fixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace venue_test;

struct MenuCase {
    float cash;
    int fans;
    bool fansIcon;
    std::string missing;
};

TEST(NextLocationMenu, ShowsThePriceAndWhatIsStillMissing) {
    // The next venue costs 1200 and asks for 40 fans. With 1000 cash and 50 fans, 200 cash is
    // missing. With 30 fans the menu shows the 10 missing fans, although the cash is short as
    // well. With 1300 and 50 nothing is missing.
    for (const MenuCase& c : {MenuCase{1000, 50, false, "200"}, MenuCase{1000, 30, true, "10"},
                              MenuCase{1300, 50, false, "0"}}) {
        SCOPED_TRACE("cash " + std::to_string(c.cash) + ", fans " + std::to_string(c.fans));
        Venue v;
        v.services.progress.cash = c.cash;
        v.services.progress.fans = c.fans;
        v.openMenu();
        v.frame();
        game::NextLocationMenu& m = v.menu();
        EXPECT_TRUE(v.panel().activeSelf());
        EXPECT_EQ(m.costText->text, "1.2K");
        EXPECT_EQ(m.fansNeededText->text, "40");
        const bool affordable = c.missing == "0";
        EXPECT_EQ(m.GetButton->object().activeSelf(), affordable);
        EXPECT_EQ(m.fansCostText->text, c.missing);
        // The icons sit beside the text under one parent: child 0 is for fans, child 1 for cash.
        // The parent above them holds the whole missing part.
        engine::Object& icons = *m.fansCostText->object().parent();
        EXPECT_EQ(icons.child(0).activeSelf(), c.fansIcon);
        EXPECT_EQ(icons.child(1).activeSelf(), !c.fansIcon);
        // Nothing missing: the confirm button stands alone.
        EXPECT_EQ(icons.parent()->activeSelf(), !affordable);
        EXPECT_EQ(m.currentLocationName->text, "Garage");
        EXPECT_EQ(m.nextLocationName->text, "Corner Bar");
        EXPECT_EQ(m.buttonLocationName->text, "GO TO Corner Bar");
    }
}

// A venue that costs nothing shows no price and asks for the fans alone, whatever the cash.
TEST(NextLocationMenu, AFreeVenueShowsNoPriceAndOpensWithTheFans) {
    // The priced pass is there for contrast: with the same fans and no cash, the price shows and
    // the confirm button stays hidden.
    for (const float price : {1200.0f, 0.0f}) {
        SCOPED_TRACE("price " + std::to_string(price));
        Venue v;
        // The price is changed after the venue is built, so the menu has to work from the tuning
        // as it stands when opened.
        v.tuning.config.levelsConfigs[1].cost = price;
        v.services.progress.cash = 0;
        v.services.progress.fans = 50;
        v.openMenu();
        v.frame();
        game::NextLocationMenu& m = v.menu();
        EXPECT_EQ(m.costText->object().activeSelf(), price > 0);
        EXPECT_EQ(m.costIcon->object().activeSelf(), price > 0);
        EXPECT_EQ(m.GetButton->object().activeSelf(), price == 0);
        EXPECT_EQ(m.fansNeededText->text, "40");
    }
}

TEST(NextLocationMenu, TwoOpenRequestsAskForOneFansRefresh) {
    Venue v;
    v.openMenu();
    v.openMenu();
    v.frame();
    // The refresh tag sits on the play view itself, so a second open request finds it there and
    // adds no other.
    EXPECT_TRUE(v.world.has<core::UpdateFunTag>(v.playView));
    EXPECT_EQ(v.world.filter<ecs::Inc<core::UpdateFunTag>>().count(), 1u);
}

TEST(NextLocationMenu, CloseStopsTheRefresh) {
    Venue v;
    v.openMenu();
    v.openMenu();
    v.frame();
    // Both open requests must go with one close; one left over would keep the menu alive.
    v.menu().Close();
    v.frame();
    EXPECT_FALSE(v.panel().activeSelf());
    EXPECT_TRUE(v.world.filter<ecs::Inc<core::NextLocationMenuTag>>().empty());
}

TEST(NextLocationMenu, ConfirmMovesToTheNextVenue) {
    Venue v;
    // The count of songs is put in the store because the report below has to carry it as
    // total_songs.
    v.store->saveInt("songs", 7);
    v.services.progress.cash = 1500;
    v.services.progress.fans = 60;
    v.openMenu();
    v.frame();
    ASSERT_TRUE(v.menu().GetButton->object().activeSelf());
    v.menu().LoadNext();
    v.frame();

    EXPECT_EQ(v.services.progress.sceneNumber, 1);
    EXPECT_EQ(v.services.progress.levelNumber, 1);
    // 1500 less the price of 1200.
    EXPECT_FLOAT_EQ(v.services.progress.cash, 300);
    EXPECT_EQ(v.store->loadInt("scene", -1), 1);
    EXPECT_EQ(v.store->loadInt("level", -1), 1);
    EXPECT_FLOAT_EQ(v.store->loadDouble("cash", -1), 300);
    // While the move is under way neither the confirm button nor the location button answers, so
    // it cannot be confirmed and paid for twice.
    EXPECT_FALSE(v.menu().GetButton->interactable);
    EXPECT_FALSE(v.world.get<core::PlayViewData>(v.playView).location->interactable);
    EXPECT_TRUE(v.world.filter<ecs::Inc<core::NextLocationMenuTag>>().empty());

    ASSERT_FALSE(v.analytics.allEvents().empty());
    const platform::RecordedEvent& report = v.analytics.allEvents().back();
    EXPECT_EQ(report.name, "location_changed");
    const platform::AnalyticsParams wanted{{"location_id", 1},
                                           {"location_name", std::string("Corner Bar")},
                                           {"total_songs", 7},
                                           {"members_amount", 0}};
    EXPECT_EQ(report.params, wanted);
    EXPECT_TRUE(v.analytics.eventsSinceLastSend().empty());

    // The fade covers the stage while the model is swapped about a second later.
    engine::Object& level = *v.stage->level;
    v.seconds(0.9f);
    EXPECT_EQ(v.modelName(level), "Placeholder");
    v.seconds(0.2f);
    EXPECT_EQ(v.modelName(level), "Venue1");
    EXPECT_EQ(level.childCount(), 1);
    EXPECT_FALSE(v.panel().activeSelf());
    EXPECT_TRUE(v.menu().GetButton->interactable);
    EXPECT_EQ(v.menu().nextLocationName->text, "Club") << "refreshed for the next move";
}

TEST(NextLocationMenu, AtTheLastVenueAConfirmPaysAndReloadsTheSameVenue) {
    Venue v({0, 0}, 2);
    v.services.progress.cash = 6000;
    v.services.progress.fans = 500;
    // The confirm is called without opening the menu first. 6000 less 5000 leaves 1000, and the
    // venue number stays at 2.
    v.menu().LoadNext();
    v.frame();
    EXPECT_EQ(v.services.progress.sceneNumber, 2);
    EXPECT_FLOAT_EQ(v.services.progress.cash, 1000) << "the last venue's own price";
    EXPECT_EQ(v.store->loadInt("scene", -1), 2) << "saved again all the same";
    v.seconds(1.2f);
    EXPECT_EQ(v.modelName(*v.stage->level), "Venue2");
    EXPECT_FALSE(v.panel().activeSelf());
    EXPECT_FALSE(v.menu().GetButton->interactable) << "no further venue to go to";
}

TEST(NextLocationMenu, TheStartReplacesThePlaceholderBySavedVenue) {
    Venue v({0, 0}, 1);
    v.world.add<core::LoadLocationTag>(v.world.newEntity());
    // One frame is enough here: a load at the start does not wait the second that a confirmed move
    // takes.
    v.frame();
    EXPECT_EQ(v.modelName(*v.stage->level), "Venue1");
    EXPECT_EQ(v.stage->level->childCount(), 1);
    v.seconds(0.6f);
    EXPECT_FALSE(v.ui->gameFade->_container->activeSelf()) << "the fade has lifted";
}

TEST(NextLocationMenu, AConfirmWithoutReadyOnlyClosesTheMenu) {
    Venue v;
    v.services.progress.cash = 5000;
    v.services.progress.fans = 500;
    v.openMenu();
    v.frame();
    // The tag is added alone, without LoadNext. 5000 cash and 500 fans would cover the 1200 and
    // the 40 fans, so the unchanged venue and cash show that this tag neither pays nor moves.
    v.world.add<core::ReadyLocationTag>(v.world.newEntity());
    v.frame();
    EXPECT_EQ(v.services.progress.sceneNumber, 0);
    EXPECT_FLOAT_EQ(v.services.progress.cash, 5000);
    EXPECT_TRUE(v.world.filter<ecs::Inc<core::NextLocationMenuTag>>().empty());
}

} // namespace
