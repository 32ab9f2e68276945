// The ad flow in the whole game (a session with the shipped tuning and the test ads service
// on its own thread): which requests bring an ad, the cool-downs, the two switches, the
// banner, and the cash-for-an-ad offer.

#include "app/game_session.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/ecs_startup.hpp"
#include "core/tuning_loader.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/ads_settings_menu.hpp"
#include "rewards/cash_ads_button_system.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "songs/rec_menu.hpp"
#include "tests/rewards/ads_fakes.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using core::AdsPlacementType;

// A whole game session on an in-memory database, so each test starts without earlier saves. The
// session is declared last and therefore destroyed first, while the store and analytics it was
// given still exist.
struct AdsGame {
    std::unique_ptr<platform::SqliteSaveStore> store =
        platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    core::Tuning tuning = core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json");
    std::unique_ptr<app::GameSession> session;

    // Past the tutorial, with both ads loaded and no interstitial cool-down, unless the
    // service is told to start otherwise.
    explicit AdsGame(platform::TestAdsOptions options = {}, bool waitForAds = true,
                     bool allAdsOn = true) {
        // The saved switches must be in the store before the session is built, since it starts
        // from them.
        store->saveBool("isFirst", false);
        store->saveBool("adsOther", allAdsOn);
        session = std::make_unique<app::GameSession>(
            tuning, app::SessionServices{*store, analytics, ads_test::settings(), options}, 1);
        frame();
        if (!waitForAds) return;
        // Waits at most 600 frames, ten seconds of game time, and then goes on without failing; a
        // test that needs a loaded ad will notice by its own checks.
        for (int i = 0; i < 600 && !(ads().isInterstitialReady && ads().isRewardedReady); ++i)
            frame();
        // Removes the cool-down running since the start, which would otherwise hold back the first
        // interstitial. Tests that return early above keep it.
        for (ecs::Entity e : world().each<ecs::Inc<core::Timer<core::InterstitialTag>>>())
            world().delEntity(e);
    }

    void frame() { session->frame(1.0f / 60.0f); }
    // Runs whole frames until the scene's clock has moved on by s, so 5.1 seconds take about 306
    // frames. The small slack keeps a rounding error from adding one more frame.
    void seconds(double s) {
        const double until = session->scene().time().time + s;
        while (session->scene().time().time < until - 1e-6)
            frame();
    }
    game::AdsHandler& ads() { return *session->startup()._ads; }
    ecs::World& world() { return *session->world(); }
    const core::UIObjects& ui() { return *session->mainScene().ui; }
    platform::TestAdsService& service() { return session->adsService(); }
    bool showing(platform::AdKind kind) {
        return service().view().showing && service().view().kind == kind;
    }
    // Counts the entities that carry the component. Requests, marks and timers are all entities
    // here, so this shows what is still pending or running.
    template <class T> std::size_t count() { return world().filter<ecs::Inc<T>>().count(); }

    void shoppingMark() { world().add<core::ShoppingTag>(world().newEntity()); }
    // Posts the request as a new entity, which the game picks up in a later frame. The callback
    // keeps a reference to continued, so that variable must live until the callback has run,
    // possibly seconds later when an ad is shown.
    void interstitialRequest(AdsPlacementType placement, bool& continued) {
        auto& r = world().add<core::AdsVideoData>(world().newEntity());
        r.placementType = placement;
        r.onAdsWatchedAction = [&continued] { continued = true; };
    }
    // Exactly one of the callbacks is expected to matter to a caller: watched pays the reward,
    // closed tells that there was none. Either may be null.
    void rewardedRequest(AdsPlacementType placement, core::Callback watched,
                         core::Callback closed = nullptr) {
        auto& r = world().add<core::AdsRewardedData>(world().newEntity());
        r.placementType = placement;
        r.onAdsWatchedAction = std::move(watched);
        r.onAdsClosedAction = std::move(closed);
    }
};

// One row of the table: the request and the state it meets, and whether an interstitial is
// expected.
struct InterstitialCase {
    const char* name;
    AdsPlacementType placement;
    bool shoppingMark;
    bool cooldown;
    bool shown;
};

// GoogleTest finds this by its name and the argument's namespace, and prints the case's name on a
// failure instead of its raw bytes.
void PrintTo(const InterstitialCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialAtShopClose : public testing::TestWithParam<InterstitialCase> {};

TEST_P(InterstitialAtShopClose, ComesOnlyAfterAPurchaseAtTheBandOrDecorationPage) {
    const InterstitialCase& c = GetParam();
    AdsGame g;
    if (c.shoppingMark) g.shoppingMark();
    if (c.cooldown)
        g.world().add<core::Timer<core::InterstitialTag>>(g.world().newEntity()).delay = 5;
    bool continued = false;
    g.interstitialRequest(c.placement, continued);
    g.frame();
    g.frame(); // the service shows it
    EXPECT_EQ(g.showing(platform::AdKind::interstitial), c.shown);
    EXPECT_EQ(continued, !c.shown) << "without an ad the game goes on at once";
    // The mark is used up only by an ad that is shown. In the cool-down case it was set and no ad
    // came, so one mark remains for a later shop close.
    EXPECT_EQ(g.count<core::ShoppingTag>(), c.shoppingMark && !c.shown ? 1u : 0u);
    if (!c.shown) return;
    // Showing the ad must start a new cool-down, since the constructor had removed the earlier
    // one.
    EXPECT_EQ(g.count<core::Timer<core::InterstitialTag>>(), 1u);
    g.seconds(5.1);
    EXPECT_TRUE(continued) << "the shop closes once the ad is over";
    EXPECT_FALSE(g.ads().isInterstitialReady) << "reloading";
}

INSTANTIATE_TEST_SUITE_P(
    AdsFlow, InterstitialAtShopClose,
    testing::Values(
        InterstitialCase{"BandAfterPurchase", AdsPlacementType::band, true, false, true},
        InterstitialCase{"DecorationAfterPurchase", AdsPlacementType::locationItems, true, false,
                         true},
        InterstitialCase{"BandWithoutPurchase", AdsPlacementType::band, false, false, false},
        InterstitialCase{"BandDuringCooldown", AdsPlacementType::band, true, true, false},
        InterstitialCase{"Instruments", AdsPlacementType::instruments, true, false, false},
        InterstitialCase{"Style", AdsPlacementType::style, true, false, false},
        InterstitialCase{"EndOfRecording", AdsPlacementType::song, true, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AdsFlow, ARewardedAdJustBeforeAShopCloseHoldsTheInterstitialBack) {
    AdsGame g;
    bool rewarded = false;
    g.rewardedRequest(AdsPlacementType::bonus, [&] { rewarded = true; });
    g.seconds(5.2);
    // The constructor cleared the interstitial cool-down, and the request below has both the mark
    // and the right placement. So if it is refused, the rewarded ad just watched is the reason.
    ASSERT_TRUE(rewarded);
    g.shoppingMark();
    bool continued = false;
    g.interstitialRequest(AdsPlacementType::band, continued);
    g.frame();
    EXPECT_TRUE(continued);
    EXPECT_FALSE(g.showing(platform::AdKind::interstitial));
    EXPECT_EQ(g.count<core::ShoppingTag>(), 1u);
}

TEST(AdsFlow, TheDoublingButtonDuringADoubledPeriodShowsNoAdAndStartsNothing) {
    AdsGame g;
    game::PlayMenu& play = *g.ui().playMenu;
    play.Ads();
    g.seconds(5.2);
    ASSERT_EQ(g.count<core::Timer<core::X2Data>>(), 1u);
    ASSERT_EQ(play.x2Count, 1);
    // The count of reports is taken after the first ad, so the second press has to leave it
    // unchanged: not even an attempt may be reported.
    const auto adsReported = g.analytics.allEvents().size();
    play.Ads();
    // An ad needs a second frame to appear after its request, so checking after one frame would
    // prove nothing.
    g.frame();
    g.frame();
    EXPECT_FALSE(g.service().view().showing);
    EXPECT_EQ(g.analytics.allEvents().size(), adsReported);
    EXPECT_EQ(play.x2Count, 1);
    EXPECT_EQ(g.count<core::Timer<core::X2Data>>(), 1u);
}

// Sends both switches at once, as the game expects them, and runs the frame that applies and saves
// them. The first covers interstitials and the banner; the second, despite its name, turns all ads
// on or off.
void applySwitches(AdsGame& g, bool part, bool other) {
    auto& request = g.world().add<core::AdsEnableData>(g.world().newEntity());
    request.isAdsPartEnabled = part;
    request.isAdsOtherEnabled = other;
    g.frame();
}

TEST(AdsFlow, ForcedAdsOffKeepsRewardedAdsAndStopsInterstitialsAndTheBanner) {
    AdsGame g;
    applySwitches(g, false, true);
    // The default passed to loadBool is the opposite of the expected value, here and in the checks
    // below, so a value that was never saved fails the test.
    EXPECT_FALSE(g.store->loadBool("adsPart", true));
    EXPECT_TRUE(g.store->loadBool("adsOther", false));

    bool rewarded = false;
    g.rewardedRequest(AdsPlacementType::bonus, [&] { rewarded = true; });
    g.seconds(5.2);
    EXPECT_TRUE(rewarded);

    g.shoppingMark();
    bool continued = false;
    g.interstitialRequest(AdsPlacementType::band, continued);
    // The rewarded ad above also holds interstitials back for a while. Waiting that out makes sure
    // the second refusal comes from the switch.
    g.seconds(200); // past any cool-down
    g.shoppingMark();
    g.interstitialRequest(AdsPlacementType::band, continued);
    g.frame();
    g.frame();
    EXPECT_TRUE(continued);
    EXPECT_FALSE(g.showing(platform::AdKind::interstitial));
    EXPECT_FALSE(g.service().view().bannerShown);
}

TEST(AdsFlow, AllAdsOffFallsBackToFreeDoublingAndHidesTheAdControlsUntilOnAgain) {
    AdsGame g;
    applySwitches(g, true, false);
    EXPECT_FALSE(g.store->loadBool("adsOther", true));
    EXPECT_FALSE(g.ui().playMenu->x2Button->notification->activeSelf());
    EXPECT_FALSE(g.ui().recMenu->stopButton->activeSelf());

    g.ui().playMenu->Ads();
    g.frame();
    ASSERT_EQ(g.count<core::Timer<core::X2Data>>(), 1u);
    // The free doubling creates the same timer as a watched ad would, but it must start with
    // isOnPouse set.
    for (ecs::Entity e : g.world().each<ecs::Inc<core::Timer<core::X2Data>>>())
        EXPECT_TRUE(g.world().get<core::Timer<core::X2Data>>(e).component->isOnPouse);

    bool watched = false, closed = false;
    // With ads off the request is still answered: closed runs and watched does not, so the caller
    // can carry on without handing out a reward.
    g.rewardedRequest(
        AdsPlacementType::bonus, [&] { watched = true; }, [&] { closed = true; });
    g.frame();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(g.service().view().showing);

    applySwitches(g, true, true);
    EXPECT_TRUE(g.ui().playMenu->x2Button->notification->activeSelf());
    EXPECT_TRUE(g.ui().recMenu->stopButton->activeSelf());
    EXPECT_FALSE(g.ads().isRewardedReady) << "loading anew";
    g.seconds(1.1);
    EXPECT_TRUE(g.ads().isRewardedReady);
}

TEST(AdsFlow, WithAllAdsOffFromTheStartTheDoublingIsFreeOnceARewardedAdHasLoaded) {
    // The switch is saved as off before the session starts, and the constructor doesn't wait, so
    // the two seconds below include the service's start.
    AdsGame g({}, false, false);
    g.seconds(2);
    EXPECT_FALSE(g.ads().IsEnabled());
    // Loading goes on although ads are off, which is what the free doubling depends on here.
    EXPECT_TRUE(g.ads().isRewardedReady);
    g.ui().playMenu->Ads();
    g.frame();
    EXPECT_EQ(g.count<core::Timer<core::X2Data>>(), 1u);
    EXPECT_FALSE(g.service().view().showing);
}

TEST(AdsFlow, TheSettingsPanelPostsTheSwitchesItShows) {
    AdsGame g;
    game::AdsSettingsMenu& menu = *g.ui().adsSettingsMenu;
    menu.Show();
    EXPECT_EQ(menu.partText->text, "Interstitials and banner: On");
    // A toggle only posts a request, and the frame after it brings the change to the text, the
    // adapter and the store.
    menu.TogglePart();
    g.frame();
    EXPECT_EQ(menu.partText->text, "Interstitials and banner: Off");
    EXPECT_FALSE(g.ads().IsPartEnabled());
    EXPECT_FALSE(g.store->loadBool("adsPart", true));
    menu.ToggleOther();
    g.frame();
    EXPECT_FALSE(g.ads().IsEnabled());
    // Closing and opening again checks that Show builds the text from the current switches.
    menu.Close();
    menu.Show();
    EXPECT_EQ(menu.otherText->text, "All ads: Off");
}

TEST(AdsFlow, TheBannerShowsFourSecondsAfterStartOnlyIfTheServiceIsUpByThen) {
    AdsGame ready;
    // The constructor has already run until the ads were loaded, so another 4.5 seconds are past
    // the fourth second in any case.
    ready.seconds(4.5);
    EXPECT_TRUE(ready.service().view().bannerShown);

    platform::TestAdsOptions slow;
    // The service comes up a second after the banner's moment. Twelve seconds leave ample time for
    // a late banner, so its absence shows that the attempt is not repeated.
    slow.initDelay = 5;
    AdsGame late(slow, false);
    late.seconds(12);
    EXPECT_TRUE(late.ads().IsInitialized());
    EXPECT_FALSE(late.service().view().bannerShown);
}

TEST(AdsFlow, ButtonsOfferingRewardedAdsTurnInteractableOnceOneIsLoaded) {
    AdsGame g({}, false);
    // With an income set, only the missing ad can keep the button off, so its change after two
    // seconds is due to the loading.
    g.session->services().progress.cashBySec = 10; // the cash offer waits for an income too
    engine::Button& offer = *g.ui().cashAdsMenu->cashAdsButton->object().get<engine::Button>();
    EXPECT_FALSE(offer.interactable);
    g.seconds(2);
    EXPECT_TRUE(offer.interactable);
}

TEST(AdsFlow, TheCashOfferWaitsForAnIncomeAndSaysHowToEarnOne) {
    AdsGame g;
    game::CashAdsMenu& menu = *g.ui().cashAdsMenu;
    engine::Button& offer = *menu.cashAdsButton->object().get<engine::Button>();
    // The reverse of the test above: the ad is ready from the start, so only the missing income
    // can keep the offer off.
    ASSERT_TRUE(g.ads().isRewardedReady);
    EXPECT_EQ(g.session->services().progress.cashBySec, 0);
    EXPECT_FALSE(offer.interactable) << "it would pay nothing";
    EXPECT_EQ(menu.hint->text, "Release a song to earn an income first");

    g.session->services().progress.cashBySec = 10;
    g.frame();
    EXPECT_GT(menu.Offer(), 0);
    EXPECT_TRUE(offer.interactable) << "the ad was loaded all along";
    EXPECT_EQ(menu.hint->text, "Watch a short video for");
}

TEST(AdsFlow, TheCashOfferPaysIncomeTimesItsMultiplierThenCoolsDown) {
    AdsGame g;
    game::CashAdsMenu& menu = *g.ui().cashAdsMenu;
    g.session->services().progress.cashBySec = 10;
    EXPECT_EQ(menu.cashAdsButton->mult, g.tuning.config.cashAdsMult) << "from the tuning";
    menu.Show();
    EXPECT_EQ(menu.cashAdsButton->multText->text,
              g.session->services().numberFormat.ConvertThousand(10.0f * menu.cashAdsButton->mult));
    const float before = g.session->services().progress.cash;
    menu.Add();
    // No frame runs between the two readings of the cash, so the income per second can't add to
    // the difference.
    EXPECT_FLOAT_EQ(g.session->services().progress.cash - before, 10.0f * menu.cashAdsButton->mult);
    engine::Object& timer = *menu.cashAdsTimer->object().parent()->parent();
    EXPECT_TRUE(timer.activeSelf());
    g.frame();
    // Whole seconds left of the tuning's cool-down, then sixtieths.
    const int coolDown = g.tuning.config.perSecAdsInterval;
    // One frame after the payment slightly less than the full time is left, and the seconds are
    // cut, not rounded: a cool-down of 30 would leave about 29.98 and show 29.
    EXPECT_EQ(menu.cashAdsTimer->text.substr(0, menu.cashAdsTimer->text.find(':')),
              std::to_string(coolDown - 1));
    g.seconds(coolDown + 1);
    EXPECT_FALSE(timer.activeSelf());

    // Unlike Add, which pays at once, this goes through a rewarded ad. The timer had just been
    // hidden, so seeing it again proves that the offer was paid.
    menu.Ads();
    g.seconds(5.2);
    EXPECT_TRUE(timer.activeSelf()) << "a watched ad pays the offer";
}

// The recording's two ads share one cool-down: after either, the stop is hidden and a release
// offers no doubling until it has passed.
TEST(AdsFlow, TheRecordingsAdsComeBackOnlyAfterTheirCoolDown) {
    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "after the stop" : "after the doubled fans");
        AdsGame g;
        game::RecMenu& rec = *g.ui().recMenu;
        // Answers whether a release would offer the doubling now. It waits for a loaded ad, so a
        // missing ad is not mistaken for the cool-down, hides the button left from an earlier
        // call, then posts a request for the song placement, which brings up the button instead of
        // an ad.
        const auto offered = [&] {
            for (int i = 0; i < 600 && !g.ads().isRewardedReady; ++i)
                g.frame();
            rec.HideX2Button();
            g.rewardedRequest(AdsPlacementType::song, nullptr);
            g.frame();
            return rec.x2Button->object().activeSelf();
        };
        ASSERT_TRUE(offered());
        ASSERT_TRUE(rec.stopButton->activeSelf());
        stop ? rec.Ads() : rec.X2Ads();
        g.seconds(6); // the test ad plays to its end
        EXPECT_FALSE(rec.stopButton->activeSelf());
        EXPECT_FALSE(offered());
        const int coolDown = g.tuning.config.songAdsCooldown;
        // The margin of 30 seconds used below needs a cool-down clearly longer than that.
        ASSERT_GT(coolDown, 60);
        // Six seconds have passed since the ad was asked for, and offered may spend up to ten more
        // waiting each time it is called. Stopping 30 seconds short keeps both checks below inside
        // the cool-down, and the last 30 seconds then take it past the end.
        g.seconds(coolDown - 30);
        EXPECT_FALSE(rec.stopButton->activeSelf());
        EXPECT_FALSE(offered());
        g.seconds(30);
        EXPECT_TRUE(rec.stopButton->activeSelf());
        EXPECT_TRUE(offered());
    }
}

TEST(AdsFlow, TheCashOfferTimerShowsSecondsAndSixtieths) {
    // The part after the colon is the fraction of a second times 60: 0.75 gives 45 and 0.25 gives
    // 15. Both parts are padded to two digits, so half a second reads 00:30.
    EXPECT_EQ(game::CashAdsTimerText(29.75f), "29:45");
    EXPECT_EQ(game::CashAdsTimerText(12.25f), "12:15");
    EXPECT_EQ(game::CashAdsTimerText(0.5f), "00:30");
    EXPECT_EQ(game::CashAdsTimerText(30.0f), "30:00");
}

} // namespace
