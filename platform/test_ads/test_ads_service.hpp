#pragma once
// The shipped ad service: "test ads" that load with a delay and a fill rate, show as a
// full-screen test ad (drawn by the frontend from `view()`), pay the reward after the watch
// time and keep a banner at the bottom centre. Like a real service it reports every callback
// from a thread of its own.
//
// Its clock is the game's: `advance` moves it on after a frame and `settle` waits, before
// the next frame, until the service thread has reported everything due by then. So a
// headless run is the same on every machine while the reports still cross threads.
//
// How a shown ad ends: the next queued outcome decides (the script's `ad` command); without
// one it plays for the watch time, pays a rewarded ad's reward and closes by itself — unless
// `playerCloses` is set (the window), where it stays until the player closes it. The
// player's close and click work in every mode and end the script's plan for that ad early.
//   watch  — rewarded: reward after the watch time, then closed; interstitial: closed then
//   cancel — closed after the reaction time, before any reward
//   click  — clicked after the reaction time, then as watch
//   fail   — the show fails to display

#include "platform/ads.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class AdOutcome { watch, cancel, click, fail };
enum class AdKind { interstitial, rewarded };

struct TestAdsOptions {
    double initDelay = 0.5;    // seconds from initialize to the initialized callback
    double loadDelay = 1.0;    // seconds from a load to its outcome
    double fillRate = 1.0;     // share of loads that fill, 0 to 1
    double watchTime = 5.0;    // seconds a shown ad plays before its reward and its close
    double reactionTime = 1.0; // seconds after display of a scripted cancel or click
    bool playerCloses = false;
    bool networkReachable = true;
    std::uint32_t seed = 1;
};

// The state a frontend draws.
struct TestAdsView {
    bool showing = false;
    AdKind kind = AdKind::interstitial;
    double remaining = 0; // seconds of the watch time left
    bool rewardPaid = false;
    int clicks = 0;
    bool bannerShown = false; // created and shown
    AdColor bannerColor;
};

class TestAdsService final : public AdsService {
public:
    // Error codes of the failure callbacks.
    static constexpr int kNoFill = 204;
    static constexpr int kNotInitialized = -1;
    static constexpr int kNotReady = -24;
    static constexpr int kDisplayFailed = -23;

    explicit TestAdsService(TestAdsOptions options = {});
    TestAdsService(const TestAdsService&) = delete;
    TestAdsService& operator=(const TestAdsService&) = delete;
    // Stops the service thread; reports not yet made are dropped.
    ~TestAdsService() override;

    void setSdkKey(const std::string& key) override;
    void initialize() override;
    bool isInitialized() const override;
    bool networkReachable() const override;
    void loadInterstitial(const std::string& unit) override;
    bool isInterstitialReady(const std::string& unit) const override;
    void showInterstitial(const std::string& unit) override;
    void loadRewardedAd(const std::string& unit) override;
    bool isRewardedAdReady(const std::string& unit) const override;
    void showRewardedAd(const std::string& unit) override;
    void createBanner(const std::string& unit, BannerPosition position) override;
    void setBannerBackgroundColor(const std::string& unit, AdColor color) override;
    void showBanner(const std::string& unit) override;
    void hideBanner(const std::string& unit) override;
    AdsServiceEvents& events() override { return events_; }

    // ---- the simulation, called from the game thread ----
    void advance(double seconds);
    void settle();
    // How the next shown ads end, one outcome per ad, in order.
    void queueOutcome(AdOutcome outcome);
    // The next `count` loads fail with kNoFill.
    void failNextLoads(int count);
    // From now on a shown ad without a queued outcome waits for the player's close (as in the
    // window), or plays out by itself.
    void setPlayerCloses(bool waits);
    // The player's close control and clickable area on the shown ad.
    void closeAd();
    void clickAd();
    // As of the last settle, so that a frame draws one state whatever the thread does.
    const TestAdsView& view() const { return settled_; }

private:
    // Work of the service thread runs under the lock and collects the callbacks to report,
    // which are made after the lock is released.
    using Reports = std::vector<std::function<void()>>;
    using Work = std::function<void(Reports&)>;

    struct Slot {
        bool loading = false;
        bool ready = false;
    };
    struct Showing {
        int id = 0;
        AdKind kind = AdKind::interstitial;
        std::string unit;
        double start = 0;
        bool rewardPaid = false;
        int clicks = 0;
    };
    struct Timed {
        double at;
        std::uint64_t order;
        Work work;
    };
    struct Command {
        double issuedAt; // the clock when it was asked for
        Work work;
    };
    struct Banner {
        bool created = false;
        bool shown = false;
        AdColor color;
    };

    TestAdsView currentView() const; // under the lock
    void command(Work work);
    void at(double delay, Work work);
    bool dueNow() const;
    void run();
    // One command or due event, with its reports; under the lock, with work to do.
    void workOne(std::unique_lock<std::mutex>& lock);

    void load(AdKind kind, const std::string& unit, Reports& reports);
    void show(AdKind kind, const std::string& unit, Reports& reports);
    void reward(int showId, Reports& reports);
    void click(int showId, Reports& reports);
    void close(int showId, Reports& reports);
    std::map<std::string, Slot>& slots(AdKind kind) {
        return kind == AdKind::rewarded ? rewarded_ : interstitials_;
    }
    const Slot* slot(AdKind kind, const std::string& unit) const;

    TestAdsOptions options_; // only playerCloses changes, on the service thread
    AdsServiceEvents events_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Command> commands_;
    std::vector<Timed> timeline_; // a min-heap by (at, order)
    std::uint64_t nextOrder_ = 0;
    double clock_ = 0;
    // The time the work in hand happens at: its command's issue or its event's due time, so
    // that what it schedules does not depend on when the thread got to it.
    double now_ = 0;
    bool busy_ = false;
    bool stop_ = false;

    std::string sdkKey_; // a setting: never printed
    bool initializing_ = false;
    bool initialized_ = false;
    std::map<std::string, Slot> interstitials_;
    std::map<std::string, Slot> rewarded_;
    std::optional<Showing> showing_;
    int nextShowId_ = 1;
    std::deque<AdOutcome> outcomes_;
    int failLoads_ = 0;
    std::map<std::string, Banner> banners_;
    std::mt19937 random_;
    TestAdsView settled_; // the game thread's own copy

    std::thread worker_; // started last, once everything above exists; none without threads
};

} // namespace platform
