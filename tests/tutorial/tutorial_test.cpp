// The first-run tutorial in the whole game (the shipped tuning on a fresh save): where a start
// begins, what the steps hold back and restore, the listeners they add, and how it ends.

#include "app/game_session.hpp"
#include "app/settings_loader.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/rewards.hpp"
#include "core/components/songs.hpp"
#include "core/components/tutorial.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "rewards/ads_handler.hpp"
#include "songs/song_level_button.hpp"
#include "tutorial/tutor_collect_coins.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/shop_menu.hpp"
#include "ui/ui_controller.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Holds what a start is made from. A test writes its checkpoint and amounts into the save, or
// changes the tuning, before it calls start(), because the session is built from them there.
struct TutorialGame : ::testing::Test {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    // The shipped ids, so that the test ads service starts up.
    game::AdsSettings settings =
        app::loadSettings(std::string(RIFFHOUSE_CONTENT_DIR) + "/settings.json");
    std::unique_ptr<app::GameSession> game;

    // Builds a new session on the current save, so a second call in one test acts as closing the
    // game and opening it again.
    void start() {
        if (game) game->shutdown();
        game = std::make_unique<app::GameSession>(
            tuning, app::SessionServices{*store, analytics, settings}, 1);
        // The start-up fade takes presses until it has gone.
        seconds(0.6);
    }
    void frame() { game->frame(1.0f / 60.0f); }
    void seconds(double s) {
        const double until = game->scene().time().time + s;
        // The small slack keeps rounding in the summed frame times from costing one frame more.
        while (game->scene().time().time < until - 1e-9)
            frame();
    }
    // A press as the pointer makes it: only on a control nothing covers.
    void press(const std::string& name) {
        engine::Object* o = game->scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        auto* button = o->get<engine::Button>();
        const engine::Rect r = o->worldRect();
        // The topmost control at the centre must be this very button; under the dimmer the hit
        // would be something else. A failed assertion leaves only this helper, and the calling
        // test runs on.
        ASSERT_EQ(game->scene().hitTest({r.x + r.w / 2, r.y + r.h / 2}), button) << name;
        game->scene().queuePress(*button);
        frame();
    }
    game::Tutorial& t() { return *game->mainScene().ui->tutorial; }
    ecs::World& world() { return *game->world(); }
    // Looked up anew at each call, through the first style page to the first row of its content.
    game::PlayerItemButton& firstStyleRow() {
        const auto& page =
            *game->mainScene().ui->shopMenu->styleContent->child(0).get<game::PlayerSetNode>();
        return *page.content->child(0).get<game::PlayerItemButton>();
    }
    // start() does not clear the recorder, so the steps of all starts in a test add up in the
    // order they were reported.
    std::vector<int> reportedSteps() const {
        std::vector<int> steps;
        for (const auto& e : analytics.allEvents())
            if (e.name == "tutorial_step")
                steps.push_back(std::get<int32_t>(e.params.at("step_number")));
        return steps;
    }
    // A tip is shown or hidden through the first child of its object, so the state of the object
    // itself says nothing here.
    bool shown(const engine::Ref<game::UIController>& tip) {
        return tip->object().child(0).activeSelf();
    }
    // True only when all three offers are available, so a false result already follows from one
    // being held back. The cash button is judged by whether it can be pressed, not by whether it
    // is visible.
    bool adOffersShown() {
        return t().AdsPlayButtons->activeSelf() && t().AdsRecStopButtons->activeSelf() &&
               t().cashX2Button->interactable;
    }
};

TEST_F(TutorialGame, TheSavedCheckpointDecidesWhereAStartBegins) {
    struct Case {
        int checkpoint;
        int step;
        bool dimmed;
        // A pointer to a member of Tutorial, so that the table can name a tip before any game
        // exists; it is applied to the running tutorial after start(). Null leaves the tips
        // unchecked for that row.
        engine::Ref<game::UIController> game::Tutorial::*tip;
        bool adOffers;
    };
    // Checkpoints 0 and 1 both begin at step 0, and the others begin at the step of their own
    // number. The ad offers are held back in between and are back at the final tip.
    const Case cases[] = {
        {0, 0, true, &game::Tutorial::helloPage, true}, // held back from the first step on
        {1, 0, true, &game::Tutorial::helloPage, true},
        {2, 2, false, nullptr, false},
        {4, 4, true, &game::Tutorial::funsTooltip, false},
        {9, 9, false, &game::Tutorial::secondSongTooltip, false},
        {150, 150, false, &game::Tutorial::finalTooltip, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoint);
        store = platform::SqliteSaveStore::open(":memory:", nullptr);
        // For 0 nothing is written, which makes the row a save without any checkpoint.
        if (c.checkpoint) store->saveInt("tutor", c.checkpoint);
        start();
        EXPECT_TRUE(t().isActive);
        EXPECT_EQ(t().step, c.step);
        EXPECT_EQ(t().dimed->activeSelf(), c.dimmed);
        if (c.tip) {
            EXPECT_TRUE(shown(t().*c.tip));
        }
        EXPECT_EQ(adOffersShown(), c.adOffers);
        EXPECT_EQ(t().nextVenueButton->activeSelf(), c.step == 150) << "only the last tip shows it";
        // No bonus box is on its way while the tutorial runs, not even at its last tip.
        EXPECT_EQ(world().filter<ecs::Inc<core::Timer<core::BonusTag>>>().count(), 0u);
    }
}

TEST_F(TutorialGame, TheTextsCountTheFansTheBandHasAndThoseOfTheNextLocation) {
    // Index 1 is the location after the first one, whose price in fans both texts name.
    const std::string fans = std::to_string(tuning.config.levelsConfigs[1].fansCost);
    store->saveInt("tutor", 4);
    store->saveInt("funs", 7);
    start();
    EXPECT_EQ(t().funsToolTipText->text,
              "🎉 Your first 7 fans! At " + fans + " fans the band can move to a bigger venue.");
    // Only the checkpoint changes; the second start reads it from the same save.
    store->saveInt("tutor", 150);
    start();
    EXPECT_EQ(t().finalText->text,
              "🎸 Instruments: faster songs.\n🪩 Decorations: more cash.\n🏁 " + fans +
                  " fans: a bigger venue!");
}

TEST_F(TutorialGame, AfterItsEndNothingRunsAndTheFirstInterstitialWaitsItsInterval) {
    store->saveBool("isFirst", false);
    tuning.config.adsInterval = 300;
    start();
    EXPECT_FALSE(t().isActive);
    EXPECT_FALSE(t().dimed->activeSelf());
    EXPECT_FALSE(shown(t().helloPage));
    // Starts at 0 so that a missing timer fails the check below. start() has already played about
    // 0.6 s, so of the 300 about 299.4 must be left.
    float cooldown = 0;
    for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::InterstitialTag>>>())
        cooldown = world().get<core::Timer<core::InterstitialTag>>(e).delay;
    EXPECT_NEAR(cooldown, static_cast<float>(tuning.config.adsInterval) - 0.6, 0.1);

    // Tries three ways into a step: two direct calls and a step request as an entity. The request
    // must still be removed by the frame, or it would stay in the world for good, but no step may
    // open or be reported.
    t().FirstToolTip();
    t().OpenSongSelectionPage();
    world().add<core::StepData>(world().newEntity()).step = 1;
    frame();
    EXPECT_EQ(world().filter<ecs::Inc<core::StepData>>().count(), 0u);
    EXPECT_FALSE(t().dimed->activeSelf());
    EXPECT_TRUE(reportedSteps().empty());
}

TEST_F(TutorialGame, AStepDoneTwiceDoesNotDoubleTheListenersOfTheNext) {
    start();
    engine::Button& record = *t().recButton->get<engine::Button>();
    // The listeners the button has before the tutorial adds its own; the later counts are measured
    // against this.
    const std::size_t own = record.onClick().size();
    press("TutorialHelloButton");
    EXPECT_EQ(record.onClick().size(), own + 1);
    press("RecordButton");
    // Closing the song list goes back to the first tip, which points at the record button.
    press("SongListClose");
    EXPECT_EQ(t().step, 1);
    EXPECT_TRUE(t().dimed->activeSelf());
    // Still one more than its own: coming back to the tip must not leave the earlier listener
    // beside the new one, or one press would step on twice.
    EXPECT_EQ(record.onClick().size(), own + 1);
    press("RecordButton");
    // The way to the first tip reports 0 both times, from the hello page and from the closed list,
    // and each press of the record button reports 1.
    EXPECT_EQ(reportedSteps(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(t().step, 2);
}

TEST_F(TutorialGame, TheRecordingHintStepsOnAtTheFirstTapAnywhere) {
    start();
    press("TutorialHelloButton");
    press("RecordButton");
    press("SongLevel0Create");
    EXPECT_EQ(t().step, 3);
    EXPECT_TRUE(t().dimed->activeSelf());
    EXPECT_TRUE(t().dimed->get<engine::Image>()->raycastTarget) << "nothing beneath is pressed";
    EXPECT_EQ(t().boostMenu->parent(), &t().object()) << "lifted above the dimmer";

    // The tap lands on the dimmer and still charges the boost.
    engine::Pointer& pointer = game->scene().pointer();
    pointer.position = {270, 384};
    // Down and up in the same frame make a whole tap.
    pointer.down = pointer.up = true;
    frame();
    // Step 30 is the state after the hint, with the recording going on and no dimmer. The boost
    // menu must be back under its former parent by then.
    EXPECT_EQ(t().step, 30);
    EXPECT_FALSE(t().dimed->activeSelf());
    for (ecs::Entity e : world().each<ecs::Inc<core::RecordData>>())
        EXPECT_GT(world().get<core::RecordData>(e).boostProgress, 0);
    EXPECT_EQ(t().boostMenu->parent(), t().boostParent.get());
    // A second tap shows that the hint is over: it must not add to the reported steps.
    pointer.down = pointer.up = true;
    frame();
    EXPECT_EQ(reportedSteps(), (std::vector<int>{0, 1, 2})) << "the hint reports nothing";
}

TEST_F(TutorialGame, TheCashTipGoesOnOnceFiveHundredAreCollected) {
    store->saveInt("tutor", 5);
    store->saveFloat("cash", 100);
    start();
    engine::Object& ok = *game->scene().find("TutorialCashOk");
    const auto& collect = *t().cashTooltip->object().child(0).get<game::TutorCollectCoins>();
    // 100 of the 500 asked for fill a fifth of the bar.
    EXPECT_FLOAT_EQ(collect.progress->value, 0.2f);
    EXPECT_NE(collect.text->text.find("Collect 500 to go shopping: you have 100."),
              std::string::npos)
        << collect.text->text;
    EXPECT_FALSE(ok.activeSelf());
    // More than is asked for: the bar stops at 1 instead of going to 1.3, while the text names the
    // full 650. The tip reads the new amount in the next frame.
    game->services().progress.cash = 650;
    frame();
    EXPECT_FLOAT_EQ(collect.progress->value, 1.0f);
    EXPECT_NE(collect.text->text.find("You have 650: time to go shopping!"), std::string::npos)
        << collect.text->text;
    EXPECT_TRUE(ok.activeSelf());
    EXPECT_FALSE(collect.isActive);
}

TEST_F(TutorialGame, TheStyleCopyPressesTheRowAndAfterStepEightTheRowOnlyUpgrades) {
    store->saveInt("tutor", 6);
    start();
    press("ShopBandButton");
    EXPECT_EQ(t().step, 7);
    EXPECT_EQ(t().styleBuyButtonCost->text, "200");
    // Taken just before the purchase, so the check is on the 200 spent and not on the amount the
    // game starts with.
    const float cash = game->services().progress.cash;
    press("TutorialStyleBuyButton");
    EXPECT_EQ(t().step, 8);
    EXPECT_EQ(firstStyleRow().itemLevel, 1);
    EXPECT_FLOAT_EQ(game->services().progress.cash, cash - 200);
    EXPECT_EQ(t().upgradeStyle, 1);

    // The row's own press no longer leads into the tutorial.
    firstStyleRow().button->onClick().invoke();
    frame();
    EXPECT_EQ(firstStyleRow().itemLevel, 2);
    EXPECT_EQ(t().step, 8);
    EXPECT_EQ(t().upgradeStyle, 1);
    EXPECT_EQ(reportedSteps(), (std::vector<int>{6, 7}));
}

TEST_F(TutorialGame, TheInvitedMemberIsReportedAtOnceAndTheFinalTipComesHalfASecondLater) {
    store->saveInt("tutor", 12);
    start();
    // Enough for the invitation, which costs 250.
    game->services().progress.cash = 1000;
    press("ShopBandButton");
    EXPECT_EQ(t().step, 13);
    // The copy of the price is read only after one more frame.
    frame();
    EXPECT_EQ(t().inviteCostCopy->text, "250");
    press("TutorialInviteButton");
    EXPECT_EQ(t().step, 14);
    EXPECT_EQ(reportedSteps(), (std::vector<int>{12, 13, 14}));
    // The checkpoint is already that of the final tip while the running step is still 14, so a
    // game closed within this half second starts again at the final tip.
    EXPECT_EQ(store->loadInt("tutor", 0), 150);
    EXPECT_TRUE(store->loadBool("act1", false)) << "the copy invites the second member";
    EXPECT_FALSE(adOffersShown());
    // With the frame of the press this makes about 0.47 s, just short of the half second; the next
    // wait takes it to about 0.57 s.
    seconds(0.45);
    EXPECT_FALSE(shown(t().finalTooltip));
    seconds(0.1);
    EXPECT_EQ(t().step, 150);
    EXPECT_TRUE(shown(t().finalTooltip));
    EXPECT_TRUE(adOffersShown());
}

TEST_F(TutorialGame, TheEndArmsTheFirstBoxAndInterstitialAndShowsTheBanner) {
    store->saveInt("tutor", 150);
    start();
    game::AdsHandler& ads = *game->startup()._ads;
    // Gives the ads service at most 600 frames, or 10 seconds of game time, to start up, so that
    // one which never does fails the test instead of hanging it.
    for (int i = 0; i < 600 && !ads.IsInitialized(); ++i)
        frame();
    ASSERT_TRUE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsBannerShown()) << "the start's banner waits for the tutorial";
    seconds(0.6);
    press("TutorialFinalOk");
    EXPECT_FALSE(t().isActive);
    EXPECT_FALSE(t().dimed->activeSelf());
    // The fallback is true, so false can only come from the save.
    EXPECT_FALSE(store->loadBool("isFirst", true));
    EXPECT_TRUE(ads.IsBannerShown());
    // Both stay 0 if no timer was made, which fails the checks below. Only the frame of the press
    // has run since the end, so the delays are still within 0.1 s of their full length.
    float box = 0, cooldown = 0;
    for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::BonusTag>>>())
        box = world().get<core::Timer<core::BonusTag>>(e).delay;
    for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::InterstitialTag>>>())
        cooldown = world().get<core::Timer<core::InterstitialTag>>(e).delay;
    EXPECT_NEAR(box, static_cast<float>(tuning.config.bonusFirstDelay), 0.1)
        << "the first box of the game";
    EXPECT_NEAR(cooldown, static_cast<float>(tuning.config.adsInterval), 0.1);
    ASSERT_FALSE(analytics.allEvents().empty());
    EXPECT_EQ(analytics.allEvents().back().name, "tutorial_is_over");

    start();
    EXPECT_FALSE(t().isActive) << "later runs never start it again";
}

} // namespace
