// The service reports on threads of its own; the adapter applies each report on the game
// thread, at the start of a frame, in the order reported and never while a system runs.
// Run under ThreadSanitizer too (the tsan preset).

#include "platform/test_ads/test_ads_service.hpp"
#include "tests/rewards/ads_fakes.hpp"

#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

// Tells the callbacks whether a system is running: the first and last systems of the group.
struct SystemsProbe {
    // A plain bool on purpose: the systems write it and Observed::note reads it, both on the game
    // thread. A callback on another thread would touch it unsynchronised, which ThreadSanitizer
    // can report.
    bool inside = false;
};
class EnterSystems final : public ecs::IRunSystem {
public:
    explicit EnterSystems(SystemsProbe& p) : probe(p) {}
    void run(ecs::Systems&) override { probe.inside = true; }
    SystemsProbe& probe;
};
class LeaveSystems final : public ecs::IRunSystem {
public:
    explicit LeaveSystems(SystemsProbe& p) : probe(p) {}
    void run(ecs::Systems&) override { probe.inside = false; }
    SystemsProbe& probe;
};
class RunGroup : public engine::Component {
public:
    // Has to be set before the first frame, since update uses it without a check.
    ecs::Systems* group = nullptr;
    void update() override { group->run(); }
};

// The game's callbacks write down where they ran.
struct Observed {
    std::string order;
    // Both flags only ever go up, so one callback in the wrong place among thousands is still seen
    // at the end.
    bool offGameThread = false;
    bool insideSystem = false;
    // Taken from the thread that creates the object, so an Observed must be created on the game
    // thread.
    std::thread::id game = std::this_thread::get_id();
    // Must be set before the first note, which reads through it.
    SystemsProbe* probe = nullptr;
    void note(char what) {
        order += what;
        offGameThread = offGameThread || std::this_thread::get_id() != game;
        insideSystem = insideSystem || probe->inside;
    }
};

struct Game {
    // Declared first and so destroyed last: the systems hold a reference to it.
    SystemsProbe probe;
    engine::Scene scene;
    ecs::World world;
    ecs::Systems systems{world, nullptr};
    Game() {
        systems.add<EnterSystems>(probe);
        systems.add<LeaveSystems>(probe);
        scene.create("Systems").add<RunGroup>().group = &systems;
    }
};

TEST(AdsThreadHandOver, TheRealServiceThreadsReportsAreAppliedInOrderOnTheGameThread) {
    platform::TestAdsService service; // outlives the adapter in the scene
    platform::RecordingAnalytics analytics;
    Game g;
    auto& ads = g.scene.create("AdsHandler")
                    .add<game::AdsHandler>(service, analytics, ads_test::settings());
    // Atomic because a service thread writes it while the test's thread reads it.
    std::atomic<bool> reportedOffGameThread = false;
    const std::thread::id gameThread = std::this_thread::get_id();
    // This listener is called directly by the service, without the adapter's hand-over. It proves
    // that the report really came from another thread; otherwise the check that the actions ran on
    // the game thread would mean little.
    service.events().rewardedReceivedReward.add([&](std::string, platform::AdReward) {
        reportedOffGameThread = std::this_thread::get_id() != gameThread;
    });
    auto frame = [&] {
        service.settle();
        g.scene.frame(1.0f / 60.0f);
        service.advance(1.0 / 60.0);
    };

    const core::Configuration config;
    ads.Init(g.world, config);
    // At most 600 frames, which is ten seconds of game time, so a load that never completes fails
    // the check below instead of hanging.
    for (int i = 0; i < 600 && !(ads.isRewardedReady && ads.isInterstitialReady); ++i)
        frame();
    ASSERT_TRUE(ads.isRewardedReady);

    Observed seen;
    seen.probe = &g.probe;
    ads.OnAdsWatched = [&] { seen.note('W'); };
    ads.OnAdsClosed = [&] { seen.note('C'); };
    service.queueOutcome(platform::AdOutcome::click);
    ads.ShowRewardedAd(core::AdsPlacementType::bonus);
    for (int i = 0; i < 600 && seen.order.size() < 2; ++i)
        frame();

    EXPECT_EQ(seen.order, "WC");
    EXPECT_TRUE(reportedOffGameThread);
    EXPECT_FALSE(seen.offGameThread);
    EXPECT_FALSE(seen.insideSystem);
    // The queued click also brought a reward, since the watched action ran, but the click is the
    // one result reported.
    EXPECT_EQ(ads_test::watchResults(analytics), std::vector<std::string>{"clicked"});
}

TEST(AdsThreadHandOver, ReportsFiredWhileFramesRunArriveWholeAndInOrder) {
    constexpr int kRounds = 2000;
    ads_test::FakeAdsService service;
    platform::RecordingAnalytics analytics;
    Game g;
    auto& ads = g.scene.create("AdsHandler")
                    .add<game::AdsHandler>(service, analytics, ads_test::settings());
    service.initialized = true;
    const core::Configuration config;
    ads.Init(g.world, config);

    Observed seen;
    seen.probe = &g.probe;
    // A named std::function, so that the closed action can call it and set both actions anew for
    // the next round.
    std::function<void()> arm = [&] {
        ads.OnAdsWatched = [&] { seen.note('W'); };
        ads.OnAdsClosed = [&] {
            seen.note('C');
            arm();
        };
    };
    arm();

    std::atomic<bool> done = false;
    // The thread touches only the service's events and the done flag. The adapter, the scene and
    // the notes stay with the game thread.
    std::thread reporter([&] {
        for (int i = 0; i < kRounds; ++i) {
            service.events().rewardedReceivedReward.invoke("r", {"coins", 1});
            service.events().rewardedHidden.invoke("r");
        }
        // Set after the last report, so once the loop below has ended no report is still to be
        // fired, though some may still wait for a frame.
        done = true;
    });
    while (!done)
        g.scene.frame(1.0f / 60.0f);
    reporter.join();
    g.scene.frame(1.0f / 60.0f); // what came after the last frame

    // 2000 rounds give 4000 letters. A lost, repeated or swapped report changes the string.
    std::string expected;
    for (int i = 0; i < kRounds; ++i)
        expected += "WC";
    EXPECT_EQ(seen.order, expected);
    EXPECT_FALSE(seen.offGameThread);
    EXPECT_FALSE(seen.insideSystem);
    // The one extra load is Init's own, which stays in the list because start() is not used here:
    // 2000 closes give 2001 loads.
    EXPECT_EQ(service.count("loadRewardedAd"), kRounds + 1) << "one reload per close";
}

} // namespace
