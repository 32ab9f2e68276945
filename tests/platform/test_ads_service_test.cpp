// The simulated ad service: start-up, loading with delays and fill, how a shown ad ends,
// and that its reports come from its own thread.

#include "platform/test_ads/test_ads_service.hpp"

#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::AdOutcome;
using platform::TestAdsOptions;
using platform::TestAdsService;

// Every report with the service time it came at, and the threads it came on.
struct Log {
    // Reports are added on the service's thread and taken on the test's, so both go through this
    // lock.
    std::mutex mutex;
    std::vector<std::string> reports;
    std::vector<std::thread::id> threads;

    void add(const std::string& what) {
        std::lock_guard lock(mutex);
        reports.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    // Hands over what has come since the last call and leaves the list empty, so a test can check
    // one stretch at a time. The threads are kept: their first entry belongs to the first report
    // of all.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(reports, {});
    }
};

// Comes before initialize(), or the report of the start could be missed. Of the error codes only
// that of a failed interstitial load is logged; the loading test tells the reasons for a failure
// apart by it.
void listen(TestAdsService& s, Log& log) {
    auto& e = s.events();
    e.initialized.add([&] { log.add("initialized"); });
    e.interstitialLoaded.add([&](std::string) { log.add("interstitialLoaded"); });
    e.interstitialLoadFailed.add(
        [&](std::string, int code) { log.add("interstitialLoadFailed " + std::to_string(code)); });
    e.interstitialFailedToDisplay.add(
        [&](std::string, int) { log.add("interstitialFailedToDisplay"); });
    e.interstitialHidden.add([&](std::string) { log.add("interstitialHidden"); });
    e.rewardedLoaded.add([&](std::string) { log.add("rewardedLoaded"); });
    e.rewardedLoadFailed.add([&](std::string, int) { log.add("rewardedLoadFailed"); });
    e.rewardedDisplayed.add([&](std::string) { log.add("displayed"); });
    e.rewardedRevenuePaid.add([&](std::string) { log.add("revenue"); });
    e.rewardedClicked.add([&](std::string) { log.add("clicked"); });
    e.rewardedReceivedReward.add([&](std::string, platform::AdReward) { log.add("reward"); });
    e.rewardedHidden.add([&](std::string) { log.add("rewardedHidden"); });
    e.rewardedFailedToDisplay.add([&](std::string, int) { log.add("rewardedFailedToDisplay"); });
}

// Frames of the game as the session runs them.
void run(TestAdsService& s, double seconds, double step = 0.1) {
    // The small margin keeps rounding from adding a step: ten additions of 0.1 come to just under
    // 1, which would otherwise start an eleventh.
    for (double t = 0; t < seconds - 1e-9; t += step) {
        s.advance(step);
        // The tests read the log right after run(), so they count on settle() to wait until the
        // reports of this step have been delivered.
        s.settle();
    }
}

// Started with one ad of each kind loaded.
void startLoaded(TestAdsService& s, Log& log) {
    listen(s, log);
    s.setSdkKey("key");
    s.initialize();
    run(s, 0.5);
    s.loadInterstitial("i");
    s.loadRewardedAd("r");
    run(s, 1.0);
    // Taking the log here empties it, so the test that follows sees only what showing an ad
    // reports. A failed ASSERT leaves this function but not the test that called it.
    ASSERT_EQ(log.take(),
              (std::vector<std::string>{"initialized", "interstitialLoaded", "rewardedLoaded"}));
}

TEST(TestAdsService, StartsAfterItsDelayOnlyWithAnSdkKeyAndReportsFromItsOwnThread) {
    TestAdsService withoutKey;
    withoutKey.initialize();
    run(withoutKey, 2);
    EXPECT_FALSE(withoutKey.isInitialized());

    TestAdsService s;
    Log log;
    listen(s, log);
    s.setSdkKey("key");
    s.initialize();
    // The start-up takes 0.5 s: after 0.4 it is still under way, and the next step completes it.
    run(s, 0.4);
    EXPECT_FALSE(s.isInitialized());
    run(s, 0.1);
    EXPECT_TRUE(s.isInitialized());
    ASSERT_EQ(log.take(), std::vector<std::string>{"initialized"});
    EXPECT_NE(log.threads.at(0), std::this_thread::get_id());
}

TEST(TestAdsService, LoadsFailBeforeStartUpWhenToldAndWithoutFill) {
    TestAdsService s;
    Log log;
    listen(s, log);
    s.loadInterstitial("i");
    run(s, 1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"interstitialLoadFailed -1"});

    s.setSdkKey("key");
    s.initialize();
    run(s, 0.5);
    log.take();
    // Two of the three loads are made to fail and the third goes through. The code 204 sets this
    // failure apart from the -1 of a load before start-up.
    s.failNextLoads(2);
    for (int i = 0; i < 3; ++i) {
        s.loadInterstitial("i");
        run(s, 1);
    }
    EXPECT_EQ(log.take(),
              (std::vector<std::string>{"interstitialLoadFailed 204", "interstitialLoadFailed 204",
                                        "interstitialLoaded"}));
    EXPECT_TRUE(s.isInterstitialReady("i"));
    // An ad is ready for the unit it was loaded for, not for its kind as a whole.
    EXPECT_FALSE(s.isInterstitialReady("other unit"));

    TestAdsOptions empty;
    // With a fill rate of 0 no load finds an ad, though the service starts as usual.
    empty.fillRate = 0;
    TestAdsService unfilled(empty);
    Log none;
    listen(unfilled, none);
    unfilled.setSdkKey("key");
    unfilled.initialize();
    run(unfilled, 0.5);
    unfilled.loadRewardedAd("r");
    run(unfilled, 1);
    EXPECT_EQ(none.take(), (std::vector<std::string>{"initialized", "rewardedLoadFailed"}));
}

// One way for an ad to end: the kind shown, the outcome queued for it and the reports expected, in
// their order.
struct OutcomeCase {
    const char* name;
    bool rewarded;
    AdOutcome outcome;
    std::vector<std::string> reports;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class TestAdsOutcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(TestAdsOutcome, EndsTheNextShownAdAsAsked) {
    const OutcomeCase& c = GetParam();
    TestAdsService s;
    Log log;
    startLoaded(s, log);
    s.queueOutcome(c.outcome);
    if (c.rewarded)
        s.showRewardedAd("r");
    else
        s.showInterstitial("i");
    // Stops just short of the 5 s a watched ad runs, so that early reports can be told from those
    // at the end.
    run(s, 4.9);
    const std::vector<std::string> early = log.take();
    run(s, 0.2);
    std::vector<std::string> all = early;
    for (const std::string& r : log.take())
        all.push_back(r);
    EXPECT_EQ(all, c.reports);
    EXPECT_FALSE(s.view().showing);
    EXPECT_FALSE(c.rewarded ? s.isRewardedAdReady("r") : s.isInterstitialReady("i"))
        << "a shown ad is used up";
    // At the end come the reward and the closing, for an interstitial the closing alone: a clicked
    // rewarded ad gives five reports, three of them early. Cancelled and failed ads do not run
    // their full time, so they are left out.
    if (c.outcome == AdOutcome::watch || c.outcome == AdOutcome::click) {
        EXPECT_EQ(early.size(), all.size() - (c.rewarded ? 2 : 1)) << "the end waits 5 s";
    }
}

INSTANTIATE_TEST_SUITE_P(
    TestAdsService, TestAdsOutcome,
    testing::Values(
        OutcomeCase{"RewardedWatch",
                    true,
                    AdOutcome::watch,
                    {"displayed", "revenue", "reward", "rewardedHidden"}},
        OutcomeCase{
            "RewardedCancel", true, AdOutcome::cancel, {"displayed", "revenue", "rewardedHidden"}},
        OutcomeCase{"RewardedClick",
                    true,
                    AdOutcome::click,
                    {"displayed", "revenue", "clicked", "reward", "rewardedHidden"}},
        OutcomeCase{"RewardedFail", true, AdOutcome::fail, {"rewardedFailedToDisplay"}},
        OutcomeCase{"InterstitialWatch", false, AdOutcome::watch, {"interstitialHidden"}},
        OutcomeCase{"InterstitialCancel", false, AdOutcome::cancel, {"interstitialHidden"}},
        OutcomeCase{"InterstitialClick", false, AdOutcome::click, {"interstitialHidden"}},
        OutcomeCase{"InterstitialFail", false, AdOutcome::fail, {"interstitialFailedToDisplay"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(TestAdsService, AnAdThatIsNotReadyFailsToDisplayAndKeepsTheScriptedOutcome) {
    TestAdsService s;
    Log log;
    listen(s, log);
    // Queued before there is an ad to show: the failed show must not use it up. That the next ad
    // closes without a reward proves it was still waiting.
    s.queueOutcome(AdOutcome::cancel);
    s.showRewardedAd("r");
    run(s, 0.1);
    EXPECT_EQ(log.take(), std::vector<std::string>{"rewardedFailedToDisplay"});

    s.setSdkKey("key");
    s.initialize();
    run(s, 0.5);
    s.loadRewardedAd("r");
    run(s, 1);
    log.take();
    s.showRewardedAd("r");
    run(s, 1.1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"displayed", "revenue", "rewardedHidden"}));
}

TEST(TestAdsService, WhenThePlayerClosesTheAdItWaitsAndShowsItsCountdown) {
    TestAdsOptions options;
    options.playerCloses = true;
    TestAdsService s(options);
    Log log;
    startLoaded(s, log);
    s.showRewardedAd("r");
    run(s, 2);
    EXPECT_TRUE(s.view().showing);
    EXPECT_EQ(s.view().kind, platform::AdKind::rewarded);
    // Two of the 5 s have passed.
    EXPECT_NEAR(s.view().remaining, 3.0, 1e-6);
    EXPECT_FALSE(s.view().rewardPaid);
    s.clickAd();
    // Twelve seconds in all, well past the ad's full time: the reward is paid, yet the ad stays up
    // until closeAd().
    run(s, 10);
    EXPECT_TRUE(s.view().showing);
    EXPECT_TRUE(s.view().rewardPaid);
    EXPECT_EQ(s.view().clicks, 1);
    s.closeAd();
    run(s, 0.1);
    EXPECT_FALSE(s.view().showing);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"displayed", "revenue", "clicked", "reward",
                                                    "rewardedHidden"}));
}

TEST(TestAdsService, ClosingEarlyEndsTheAdWithoutItsReward) {
    TestAdsService s;
    Log log;
    startLoaded(s, log);
    s.showRewardedAd("r");
    run(s, 1);
    s.closeAd();
    // Runs on past the ad's full time to show that no late reward follows.
    run(s, 10);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"displayed", "revenue", "rewardedHidden"}));
}

TEST(TestAdsService, TheBannerShowsOnceCreatedAndShown) {
    TestAdsService s;
    s.showBanner("b");
    run(s, 0.1);
    EXPECT_FALSE(s.view().bannerShown);
    // The earlier showBanner() had nothing to show yet, but it is remembered: once created, the
    // banner appears without a second call.
    s.createBanner("b", platform::BannerPosition::bottomCenter);
    s.setBannerBackgroundColor("b", {0, 0, 0, 1});
    run(s, 0.1);
    EXPECT_TRUE(s.view().bannerShown);
    EXPECT_EQ(s.view().bannerColor, (platform::AdColor{0, 0, 0, 1}));
    s.hideBanner("b");
    run(s, 0.1);
    EXPECT_FALSE(s.view().bannerShown);
}

} // namespace
