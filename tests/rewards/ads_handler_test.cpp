// The ad adapter on a service driven by hand: start-up, reloads and their delays, the
// outcome reports with their exact parameters, the interstitial cool-down and the switches.

#include "core/components/rewards.hpp"
#include "tests/rewards/ads_fakes.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using ads_test::Adapter;
using core::AdsPlacementType;
using platform::AnalyticsParams;
using platform::EnumValue;

// The adapter's reaction to a service callback shows only after a frame, so the list of calls is
// compared once before the frame and once after it. The lists are compared whole, which makes the
// order of the calls part of the test.
TEST(AdsHandler, StartUpActivatesAnalyticsThenStartsAndLoadsOnceTheServiceIsUp) {
    Adapter a;
    a.ads.Init(a.world, a.config);
    // A fatal check, because the next lines index the first activation.
    ASSERT_EQ(a.analytics.activations().size(), 1u);
    EXPECT_EQ(a.analytics.activations()[0].apiKey, ads_test::settings().analyticsApiKey);
    EXPECT_EQ(a.analytics.activations()[0].inactivityTimeoutSeconds, 300);
    EXPECT_EQ(a.service.calls, (std::vector<std::string>{"setSdkKey", "initialize"}));

    // The flag goes up before the callback fires, so the service already says it is up when the
    // frame applies the report.
    a.service.initialized = true;
    a.service.events().initialized.invoke();
    EXPECT_EQ(a.service.calls.size(), 2u) << "a callback waits for the game thread's frame";
    a.frame();
    // The two start-up calls stay at the front. Both loads come before the banner, and the banner
    // is created before its colour is set.
    EXPECT_EQ(a.service.calls, (std::vector<std::string>{
                                   "setSdkKey", "initialize", "loadInterstitial", "loadRewardedAd",
                                   "createBanner", "setBannerBackgroundColor"}));
    EXPECT_EQ(a.service.bannerColor, (platform::AdColor{0, 0, 0, 1}));
}

// With the service up before Init there is neither a setSdkKey nor an initialize call, and the
// loads happen inside Init itself: no frame is run here.
TEST(AdsHandler, AServiceAlreadyUpLoadsAtOnce) {
    Adapter a;
    a.service.initialized = true;
    a.ads.Init(a.world, a.config);
    EXPECT_EQ(a.service.calls,
              (std::vector<std::string>{"loadInterstitial", "loadRewardedAd", "createBanner",
                                        "setBannerBackgroundColor"}));
}

// Seconds from a failed load to the next try, measured in frames of 1/60 s.
double retryDelay(Adapter& a, bool rewarded) {
    // A retry is recognised by one more load call in the fake's list, so the same measurement
    // serves both kinds of ad.
    const std::string load = rewarded ? "loadRewardedAd" : "loadInterstitial";
    // Counted before the failure is reported, so that a retry made without any delay would still
    // be seen as a new call and measured as 0.
    const int before = a.service.count(load);
    if (rewarded)
        a.service.events().rewardedLoadFailed.invoke("", 204);
    else
        a.service.events().interstitialLoadFailed.invoke("", 204);
    a.frame(); // the failure is applied
    // Read after the frame that applied the failure, because the adapter can start its delay only
    // then.
    const double failedAt = a.scene.time().time;
    // The limit is 6000 frames, or 100 s, which is above the longest delay expected (64 s). If no
    // retry comes, the loop ends and the result of about 100 fails the comparison instead of
    // hanging the test.
    for (int i = 0; i < 100 * 60 && a.service.count(load) == before; ++i)
        a.frame();
    // The retry falls on a frame boundary, so the raw difference can be a frame off: 2.017 s for a
    // delay of 2 s, for example. Rounding removes that.
    return std::round(a.scene.time().time - failedAt);
}

// All failures hit the same adapter, so its attempts add up from one retryDelay call to the next.
// The first failure waits 2 s, the second 4 s, the sixth 64 s, and the seventh and eighth stay at
// 64 s.
TEST(AdsHandler, RewardedLoadFailuresRetryAfterDoublingDelaysUpTo64SecondsAndASuccessResets) {
    Adapter a;
    a.start();
    for (double expected : {2, 4, 8, 16, 32, 64, 64, 64})
        EXPECT_EQ(retryDelay(a, true), expected);
    // The counter goes on past the point where the delay stops growing: eight failures give 8,
    // although the sixth already reached the longest wait.
    EXPECT_EQ(a.ads.retryAttempt, 8);
    EXPECT_FALSE(a.ads.isRewardedReady) << "ready only from a loaded callback on";

    // A single success clears the count, so the next failure waits 2 s again and not 64 s.
    a.service.events().rewardedLoaded.invoke("");
    a.frame();
    EXPECT_EQ(a.ads.retryAttempt, 0);
    EXPECT_TRUE(a.ads.isRewardedReady);
    EXPECT_EQ(retryDelay(a, true), 2);
}

// Four failures in a row on one adapter: a delay that grew with the attempts, as it does for
// rewarded ads, would fail from the second one on.
TEST(AdsHandler, InterstitialLoadFailuresRetryEveryThreeSeconds) {
    Adapter a;
    a.start();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(retryDelay(a, false), 3);
}

TEST(AdsHandler, LoadedCallbacksPostTheButtonRequests) {
    Adapter a;
    a.service.initialized = true;
    a.ads.Init(a.world, a.config);
    a.service.events().rewardedLoaded.invoke("");
    a.frame();
    // Adds 1 for each view that is both of the rewarded type and loaded, and 0 for other views, so
    // views of another kind do not disturb the count. A request posted twice would give 2 and
    // fail.
    int rewardedViews = 0;
    for (ecs::Entity e : a.world.each<ecs::Inc<core::AdsButtonsViewData>>()) {
        const auto& view = a.world.get<core::AdsButtonsViewData>(e);
        rewardedViews += view.adsType == core::AdsType::rewarded && view.isLoaded;
    }
    EXPECT_EQ(rewardedViews, 1);
}

struct RewardedCase {
    const char* name;
    // Fired in this order. The test knows "clicked", "reward" and "hidden"; another word would
    // fire nothing and go unnoticed.
    std::vector<std::string> callbacks;
    std::vector<std::string> reports; // the results of "video_ads_watch"
    // Whether OnAdsWatched has to run. The closed action has no such field because it is expected
    // in each case.
    bool watchedRuns;
};

// GoogleTest finds this function through the type's namespace and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedOutcome : public testing::TestWithParam<RewardedCase> {};

// Each case gets an adapter of its own, so no click or reward carries over from one case to the
// next.
TEST_P(RewardedOutcome, ReportsItsResultAndRunsTheRightActions) {
    const RewardedCase& c = GetParam();
    Adapter a;
    a.start();
    bool watched = false, closed = false;
    // The actions are in place before the request, since a request that finds no ad ready runs the
    // closed action straight away.
    a.ads.OnAdsWatched = [&] { watched = true; };
    a.ads.OnAdsClosed = [&] { closed = true; };
    a.ads.ShowRewardedAd(AdsPlacementType::bonus);
    // No frame runs between the callbacks, so the single frame after the loop has to apply the
    // whole batch in the order in which it was fired.
    for (const std::string& callback : c.callbacks) {
        auto& events = a.service.events();
        if (callback == "clicked") events.rewardedClicked.invoke("");
        if (callback == "reward") events.rewardedReceivedReward.invoke("", {"coins", 1});
        if (callback == "hidden") events.rewardedHidden.invoke("");
    }
    a.frame();
    EXPECT_EQ(a.watchResults(), c.reports);
    EXPECT_EQ(watched, c.watchedRuns);
    EXPECT_TRUE(closed);
    // The call list is empty after start(), so the one load counted here is the reload after
    // closing and not the load from start-up.
    EXPECT_EQ(a.service.count("loadRewardedAd"), 1) << "a closed ad is reloaded";
    EXPECT_TRUE(a.analytics.eventsSinceLastSend().empty()) << "every report is sent at once";
}

// A click is reported once however often it comes, and a reward after it adds no "watched":
// clicked, clicked, reward, hidden gives just "clicked", yet the watched action still runs.
// Without a reward the close adds "canceled", even after a click. The last argument turns the case
// names into test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    AdsHandler, RewardedOutcome,
    testing::Values(
        RewardedCase{"Watched", {"reward", "hidden"}, {"watched"}, true},
        RewardedCase{
            "ClickedThenCompleted", {"clicked", "clicked", "reward", "hidden"}, {"clicked"}, true},
        RewardedCase{"Canceled", {"hidden"}, {"canceled"}, false},
        RewardedCase{"ClickedThenClosed", {"clicked", "hidden"}, {"clicked", "canceled"}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AdsHandler, ShowReportsCarryTheEnumerationAndCallbackReportsTheLowerCaseName) {
    Adapter a;
    a.start();
    // Makes the reports carry a connection of 0. With the fake left as it is, the interstitial
    // test below expects 1.
    a.service.reachable = false;
    a.ads.ShowRewardedAd(AdsPlacementType::locationItems);
    a.service.events().rewardedClicked.invoke("");
    a.service.events().rewardedHidden.invoke("");
    a.frame();

    // The enumerator's number is part of the compared value, so renumbering AdsPlacementType
    // changes the reports and fails here.
    const EnumValue placement{"AdsPlacementType", "locationItems", 4};
    // The first two entries come from the show request and carry the enumeration value. The two
    // "video_ads_watch" entries come from the callbacks and carry the plain string
    // "locationitems", without the capital I. Both spellings are fixed here, so making them alike
    // changes what is reported.
    const std::vector<platform::RecordedEvent> expected{
        {"video_ads_available", AnalyticsParams{{"ad_type", std::string("rewarded")},
                                                {"placement", placement},
                                                {"result", std::string("success")},
                                                {"connection", 0.0f}}},
        {"video_ads_started", AnalyticsParams{{"ad_type", std::string("rewarded")},
                                              {"placement", placement},
                                              {"result", std::string("start")},
                                              {"connection", 0.0f}}},
        {"video_ads_watch", AnalyticsParams{{"ad_type", std::string("rewarded")},
                                            {"placement", std::string("locationitems")},
                                            {"result", std::string("clicked")},
                                            {"connection", 0.0f}}},
        {"video_ads_watch", AnalyticsParams{{"ad_type", std::string("rewarded")},
                                            {"placement", std::string("locationitems")},
                                            {"result", std::string("canceled")},
                                            {"connection", 0.0f}}},
    };
    // Compares the full history, so an additional report fails as surely as a wrong or misplaced
    // one.
    EXPECT_EQ(a.analytics.allEvents(), expected);
}

TEST(AdsHandler, AnInterstitialReportsItsPlacementValueAndRunsItsContinuationWhenClosed) {
    Adapter a;
    a.start();
    bool continued = false;
    a.ads.OnAdsClosed = [&] { continued = true; };
    a.ads.ShowVideoAd(AdsPlacementType::band);
    // Only the show call so far: the next interstitial is loaded after this one closes, not while
    // it is on screen.
    EXPECT_EQ(a.service.calls, (std::vector<std::string>{"showInterstitial"}));
    EXPECT_FALSE(continued);
    a.service.events().interstitialHidden.invoke("");
    a.frame();
    EXPECT_TRUE(continued);
    EXPECT_EQ(a.service.count("loadInterstitial"), 1);
    // The show request gives two reports, "available" and "started", and the close gives the
    // third. The check is fatal because index 2 is read next.
    ASSERT_EQ(a.analytics.allEvents().size(), 3u);
    const auto& closed = a.analytics.allEvents()[2];
    EXPECT_EQ(closed.name, "video_ads_watch");
    // Unlike a rewarded ad's callback reports, this one keeps the enumeration value and not a
    // lower-case string.
    EXPECT_EQ(closed.params.at("placement"),
              platform::AnalyticsValue(EnumValue{"AdsPlacementType", "band", 1}));
    // The close alone makes the result "watched"; an interstitial needs no reward callback for it.
    EXPECT_EQ(closed.params.at("result"), platform::AnalyticsValue(std::string("watched")));
    EXPECT_EQ(closed.params.at("connection"), platform::AnalyticsValue(1.0f));
}

TEST(AdsHandler, NotAvailableIsStartedOnlyForInterstitialsAndTheClosedActionRunsAtOnce) {
    Adapter a;
    a.start();
    a.service.interstitialReady = a.service.rewardedReady = false;
    // A counter and not a flag: 2 at the end means that both requests ran their closed action, and
    // a second run for one of them would show as 3.
    int closed = 0;
    bool watched = false;
    a.ads.OnAdsClosed = [&] { ++closed; };
    a.ads.ShowVideoAd(AdsPlacementType::locationItems);
    // Both actions are set again for the second request, so that its closed action can run and its
    // watched action can be seen to be dropped.
    a.ads.OnAdsWatched = [&] { watched = true; };
    a.ads.OnAdsClosed = [&] { ++closed; };
    a.ads.ShowRewardedAd(AdsPlacementType::x2cash);

    // Cuts each report down to its name with the ad type, and its result. A parameter that is not
    // a string makes std::get throw, which fails the test.
    std::vector<std::pair<std::string, std::string>> reports;
    for (const auto& e : a.analytics.allEvents())
        reports.emplace_back(e.name + " " + std::get<std::string>(e.params.at("ad_type")),
                             std::get<std::string>(e.params.at("result")));
    EXPECT_EQ(reports, (std::vector<std::pair<std::string, std::string>>{
                           {"video_ads_available interstitial", "not_available"},
                           {"video_ads_started interstitial", "not_available"},
                           {"video_ads_available rewarded", "not_available"}}));
    EXPECT_TRUE(a.service.calls.empty()) << "nothing is shown";
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(watched);
    EXPECT_FALSE(a.ads.OnAdsWatched) << "no reward can come for an ad never shown";
}

TEST(AdsHandler, AFailedDisplayReloadsAtOnceAndGoesOnWithoutAReport) {
    Adapter a;
    a.start();
    bool continued = false;
    a.ads.OnAdsClosed = [&] { continued = true; };
    a.ads.ShowVideoAd(AdsPlacementType::band);
    // No frame has run since the show request, so the ad counts as shown when the failure to
    // display comes in.
    a.service.events().interstitialFailedToDisplay.invoke("", -23);
    a.frame();
    EXPECT_TRUE(continued);
    // The reload is made in the very frame that applies the failure. The three-second wait belongs
    // to failed loads, not to failed displays.
    EXPECT_EQ(a.service.count("loadInterstitial"), 1);
    // Asking for a new ad does not raise the flag; that is left to a loaded callback, and none is
    // fired here.
    EXPECT_FALSE(a.ads.isInterstitialReady);
    EXPECT_EQ(a.analytics.allEvents().size(), 2u) << "only the show request's two reports";
}

TEST(AdsHandler, ARewardedAdClosingSetsTheInterstitialCooldownWhetherOrNotOneRuns) {
    // Each pass builds its own adapter and world, so the second one cannot find a timer left by
    // the first.
    for (bool running : {false, true}) {
        Adapter a;
        a.start();
        a.config.adsInterval = 180;
        // The 12 differs from the interval of 180 on purpose. A running timer left alone would
        // give {12}, and a second timer put beside it would give two entries; either fails the
        // comparison with the single 180.
        if (running)
            a.world.add<core::Timer<core::InterstitialTag>>(a.world.newEntity()).delay = 12;
        a.ads.ShowRewardedAd(AdsPlacementType::bonus);
        a.service.events().rewardedHidden.invoke("");
        a.frame();
        std::vector<float> delays;
        for (ecs::Entity e : a.world.each<ecs::Inc<core::Timer<core::InterstitialTag>>>())
            delays.push_back(a.world.get<core::Timer<core::InterstitialTag>>(e).delay);
        EXPECT_EQ(delays, std::vector<float>{180.0f}) << "a cool-down running: " << running;
    }
}

TEST(AdsHandler, ForcedAdsOffDropsOnlyTheInterstitialCallbacksAndHidesTheBanner) {
    Adapter a;
    a.start();
    // The banner is shown first so that switching off has something to hide.
    a.ads.ShowBanner();
    a.ads.DisablePart();
    auto& events = a.service.events();
    EXPECT_FALSE(a.ads.isInterstitialReady);
    // The sizes are unsigned, so a sum of 0 means that each of the four lists is empty.
    EXPECT_EQ(events.interstitialLoaded.size() + events.interstitialHidden.size() +
                  events.interstitialLoadFailed.size() + events.interstitialFailedToDisplay.size(),
              0u);
    EXPECT_GT(events.rewardedReceivedReward.size(), 0u);
    EXPECT_EQ(a.service.calls, (std::vector<std::string>{"showBanner", "hideBanner"}));
    // Asking again while the switch is off must not bring the banner back.
    a.ads.ShowBanner();
    EXPECT_FALSE(a.ads.IsBannerShown()) << "the switch holds the banner back";

    a.ads.EnablePart();
    // Exactly one entry: the callback is back and was not added twice, which would apply each
    // report twice.
    EXPECT_EQ(events.interstitialLoaded.size(), 1u);
    EXPECT_EQ(a.service.count("loadInterstitial"), 1);
}

TEST(AdsHandler, AllAdsOffDropsTheAdCallbacksKeepsTheFlagsAndOnAgainLoadsAnew) {
    Adapter a;
    a.start();
    a.ads.SetEnabled(false);
    auto& events = a.service.events();
    EXPECT_FALSE(a.ads.IsEnabled());
    EXPECT_EQ(events.interstitialLoaded.size() + events.rewardedLoaded.size() +
                  events.rewardedHidden.size() + events.rewardedReceivedReward.size(),
              0u);
    // The start-up callback stays registered while ads are off, so a service that comes up in the
    // meantime can still be noticed, as the next test needs.
    EXPECT_EQ(events.initialized.size(), 1u);
    // The ready flags outlive this switch, whereas DisablePart lowers the interstitial one.
    EXPECT_TRUE(a.ads.isInterstitialReady);
    EXPECT_TRUE(a.ads.isRewardedReady);

    a.ads.SetEnabled(true);
    // The flags were still up, yet switching on asks for both ads again.
    EXPECT_EQ(a.service.count("loadInterstitial"), 1);
    EXPECT_EQ(a.service.count("loadRewardedAd"), 1);
    EXPECT_EQ(events.rewardedLoaded.size(), 1u);
}

TEST(AdsHandler, ForcedAdsOffBeforeStartUpHoldInterstitialsBackWhileAllAdsOffStillLoad) {
    Adapter a;
    a.ads.Init(a.world, a.config);
    // Switched off between Init and the service coming up, so start-up itself has to respect the
    // switch. Only the interstitial load is held back; the rewarded one goes out.
    a.ads.DisablePart();
    a.service.initialized = true;
    a.service.events().initialized.invoke();
    a.frame();
    EXPECT_EQ(a.service.count("loadInterstitial"), 0);
    EXPECT_EQ(a.service.count("loadRewardedAd"), 1);

    Adapter b;
    b.ads.Init(b.world, b.config);
    // The same moment with the other switch: here start-up loads both kinds although ads are off.
    b.ads.SetEnabled(false);
    b.service.initialized = true;
    b.service.events().initialized.invoke();
    b.frame();
    EXPECT_EQ(b.service.count("loadInterstitial"), 1);
    EXPECT_EQ(b.service.count("loadRewardedAd"), 1);
    // Still one load, unlike in the test before, where switching off had removed callbacks already
    // registered. Here start-up registered them after the switch, so switching on finds them and
    // does not load again.
    b.ads.SetEnabled(true);
    EXPECT_EQ(b.service.count("loadRewardedAd"), 1) << "its callbacks are there already";
}

TEST(AdsHandler, ABannerWaitsForTheService) {
    Adapter a;
    a.ads.Init(a.world, a.config);
    // The request makes no service call and is not recorded as shown either, so IsBannerShown does
    // not claim a banner that is not there.
    a.ads.ShowBanner();
    EXPECT_EQ(a.service.count("showBanner"), 0);
    EXPECT_FALSE(a.ads.IsBannerShown());
}

// Reports once, from its update: as a service thread may, in the middle of a frame.
class MidFrameReport : public engine::Component {
public:
    std::function<void()> report;
    void update() override {
        // The slot is emptied before the call, so the next update finds nothing to run, and a
        // report set during the call would be kept for that next update.
        if (auto fn = std::exchange(report, nullptr)) fn();
    }
};

TEST(AdsHandler, AGoneAdapterLeavesNoCallbackAndIgnoresWhatWasHandedOver) {
    // The parts are built by hand here because the adapter has to go while the service, scene and
    // world live on.
    ads_test::FakeAdsService service;
    platform::RecordingAnalytics analytics;
    engine::Scene scene;
    ecs::World world;
    engine::Object& o = scene.create("AdsHandler");
    auto& ads = o.add<game::AdsHandler>(service, analytics, ads_test::settings());
    // Up before Init, so the ad callbacks are registered at once and there is something to remove
    // later.
    service.initialized = true;
    const core::Configuration config;
    ads.Init(world, config);
    bool closed = false;
    ads.OnAdsClosed = [&] { closed = true; };
    // The report comes during the updates, after the point at the start of the frame where reports
    // are applied. It is therefore still waiting when the adapter is destroyed.
    scene.create("Reporter").add<MidFrameReport>().report = [&] {
        service.events().interstitialHidden.invoke("");
        scene.destroy(o); // at the end of this frame
    };
    scene.frame(0.1f);
    auto& events = service.events();
    // A callback left behind would let the service call into a destroyed adapter.
    EXPECT_EQ(events.initialized.size() + events.interstitialHidden.size() +
                  events.rewardedHidden.size() + events.rewardedLoaded.size(),
              0u);
    scene.frame(0.1f); // the handed-over callback finds no adapter
    EXPECT_FALSE(closed);
}

} // namespace
