/*
 * Plays the part of an ads service on simulated time, with outcomes that can be scripted. Requests
 * become commands stamped with the clock; the worker thread runs them one by one and puts their
 * delayed effects on a timeline, which falls due as advance moves the clock. State changes under
 * one mutex, while the resulting events are gathered as reports and invoked after it is released.
 * A caller advances the clock, then calls settle to wait until the work is done and take a view of
 * the result. Without threads, settle does the work itself.
 */
#include "platform/test_ads/test_ads_service.hpp"

#include "platform/exit_signal_mask.hpp"
#include "platform/threads.hpp"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Float sums of frame times land a hair off whole seconds; this keeps "due at 1 s" on time.
constexpr double kClockSlack = 1e-9;

// Paid for each rewarded ad, whatever its unit.
const AdReward kTestReward{"coins", 1};

// Orders the timeline as a min-heap: earliest first, then in order of scheduling.
constexpr auto laterFirst = [](const auto& a, const auto& b) {
    // The standard heap functions keep the largest element in front, so later events must compare
    // as smaller. Of two events due at 1.0 with orders 4 and 5, number 4 runs first.
    return a.at != b.at ? a.at > b.at : a.order > b.order;
};

} // namespace

TestAdsService::TestAdsService(TestAdsOptions options) : options_(options), random_(options.seed) {
    // Last: the thread starts once everything it uses exists.
    if constexpr (kThreads) worker_ = std::thread([this] { run(); });
}

TestAdsService::~TestAdsService() {
    {
        std::lock_guard lock(mutex_);
        // The worker looks at this before taking more work, so queued commands and events still to
        // come are dropped without a report. Reports run on the worker, so the service must not be
        // destroyed from inside one: the thread would have to join itself.
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// ---- the service thread ----

void TestAdsService::command(Work work) {
    {
        std::lock_guard lock(mutex_);
        // Stamped when asked for, not when run, so a slow worker does not shift the delays that
        // follow from it.
        commands_.push_back({clock_, std::move(work)});
    }
    wake_.notify_all();
}

void TestAdsService::at(double delay, Work work) {
    // Counts from now_, the time of the work being run, not from the clock. A command issued at
    // 2.0 with a delay of 0.5 falls due at 2.5 even if the clock shows 3.0 by then. Called from
    // work, with the mutex held.
    timeline_.push_back({now_ + delay, nextOrder_++, std::move(work)});
    std::push_heap(timeline_.begin(), timeline_.end(), laterFirst);
}

bool TestAdsService::dueNow() const {
    // Ten steps of 0.1 add up to 0.9999999999999999, which must still reach an event at 1.0.
    return !timeline_.empty() && timeline_.front().at <= clock_ + kClockSlack;
}

void TestAdsService::run() {
    blockExitSignals(); // taken by the thread that saves the game first
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !commands_.empty() || dueNow(); });
        if (stop_) return;
        workOne(lock);
    }
}

// Runs one command or one event. The caller holds the lock and has made sure that there is
// something to run; the lock is held again on return.
void TestAdsService::workOne(std::unique_lock<std::mutex>& lock) {
    // In time order, whenever the thread gets to it: a command asked for after the clock
    // moved on comes after what fell due before it.
    const bool eventFirst =
        dueNow() && (commands_.empty() || timeline_.front().at <= commands_.front().issuedAt);
    Work work;
    // With the clock at 3.0, an event due at 2.0 runs before a command issued at 3.0, but a
    // command issued at 1.5 runs before that event. At equal times the event goes first.
    if (!eventFirst) {
        now_ = commands_.front().issuedAt;
        work = std::move(commands_.front().work);
        commands_.pop_front();
    } else {
        std::pop_heap(timeline_.begin(), timeline_.end(), laterFirst);
        now_ = timeline_.back().at;
        work = std::move(timeline_.back().work);
        timeline_.pop_back();
    }
    // Tells settle that work is still going on while the mutex is free for the callbacks and both
    // queues may look empty. A callback must therefore not call settle itself, as it would wait
    // for its own end.
    busy_ = true;
    Reports reports;
    // Runs with the mutex held, so work changes the state directly and must not call the public
    // methods that lock.
    work(reports);
    // Callbacks run unlocked: they may ask the service about its state.
    lock.unlock();
    for (auto& report : reports)
        report();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
}

// ---- start-up ----

void TestAdsService::setSdkKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Takes effect at once, unlike the queued requests. The key is looked at when the initialize
    // command runs, so it has to be set before that call.
    sdkKey_ = key;
}

void TestAdsService::initialize() {
    command([this](Reports&) {
        // Without a key a service never comes up, as real ones do.
        if (initialized_ || initializing_ || sdkKey_.empty()) return;
        // Covers the time until the event below, so a second call during the delay schedules
        // nothing and initialized is reported once.
        initializing_ = true;
        at(options_.initDelay, [this](Reports& reports) {
            initializing_ = false;
            initialized_ = true;
            reports.push_back([this] { events_.initialized.invoke(); });
        });
    });
}

bool TestAdsService::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool TestAdsService::networkReachable() const {
    return options_.networkReachable;
}

// ---- loading ----

const TestAdsService::Slot* TestAdsService::slot(AdKind kind, const std::string& unit) const {
    const auto& all = kind == AdKind::rewarded ? rewarded_ : interstitials_;
    const auto it = all.find(unit);
    // A lookup that adds no entry: a unit never loaded gives null, which the ready queries take as
    // not ready. The caller holds the mutex.
    return it == all.end() ? nullptr : &it->second;
}

void TestAdsService::load(AdKind kind, const std::string& unit, Reports&) {
    Slot& s = slots(kind)[unit];
    if (s.loading) return; // one load at a time per unit
    s.loading = true;
    // Loading again gives up an ad that was ready; the unit has none until this load ends.
    s.ready = false;
    // The slot is looked up again when the load ends, and the unit is captured by value because
    // the event outlives this call.
    at(options_.loadDelay, [this, kind, unit](Reports& reports) {
        Slot& done = slots(kind)[unit];
        done.loading = false;
        int error = 0;
        // Checked at the end of the load, not at the request: with an initDelay of 0.5 and a
        // loadDelay of 1, both asked for at 0, the load passes this test.
        if (!initialized_) {
            error = kNotInitialized;
        } else if (failLoads_ > 0) {
            // A scripted failure is used up only by a load that ends after start-up, and it draws
            // no random number.
            --failLoads_;
            error = kNoFill;
        } else if (std::uniform_real_distribution<double>(0.0, 1.0)(random_) >= options_.fillRate) {
            // The draw lies in [0, 1), so a fillRate of 1 fills each load and 0 fills none.
            error = kNoFill;
        }
        // Set before the report runs, so a callback that asks whether the ad is ready gets the new
        // answer.
        done.ready = error == 0;
        reports.push_back([this, kind, unit, error] {
            if (kind == AdKind::rewarded) {
                if (error == 0)
                    events_.rewardedLoaded.invoke(unit);
                else
                    events_.rewardedLoadFailed.invoke(unit, error);
            } else if (error == 0) {
                events_.interstitialLoaded.invoke(unit);
            } else {
                events_.interstitialLoadFailed.invoke(unit, error);
            }
        });
    });
}

void TestAdsService::loadInterstitial(const std::string& unit) {
    command([this, unit](Reports& reports) { load(AdKind::interstitial, unit, reports); });
}

bool TestAdsService::isInterstitialReady(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slot(AdKind::interstitial, unit);
    return s && s->ready;
}

void TestAdsService::loadRewardedAd(const std::string& unit) {
    command([this, unit](Reports& reports) { load(AdKind::rewarded, unit, reports); });
}

bool TestAdsService::isRewardedAdReady(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slot(AdKind::rewarded, unit);
    return s && s->ready;
}

// ---- showing ----

void TestAdsService::show(AdKind kind, const std::string& unit, Reports& reports) {
    auto failed = [&](int error) {
        reports.push_back([this, kind, unit, error] {
            if (kind == AdKind::rewarded)
                events_.rewardedFailedToDisplay.invoke(unit, error);
            else
                events_.interstitialFailedToDisplay.invoke(unit, error);
        });
    };
    Slot& s = slots(kind)[unit];
    // One ad of either kind blocks both. A show refused because another ad is up leaves this
    // unit's ad ready, and neither refusal uses up a scripted outcome.
    if (showing_ || !s.ready) return failed(showing_ ? kDisplayFailed : kNotReady);
    s.ready = false;
    // A scripted outcome belongs to the next ad that is actually shown.
    std::optional<AdOutcome> plan;
    if (!outcomes_.empty()) {
        plan = outcomes_.front();
        outcomes_.pop_front();
    }
    // The ad is already spent at this point, so a scripted failure also calls for a new load.
    if (plan == AdOutcome::fail) return failed(kDisplayFailed);
    // With playerCloses set and nothing scripted, the plan stays empty: no close is scheduled and
    // the ad stays up until closeAd.
    if (!plan && !options_.playerCloses) plan = AdOutcome::watch;

    // Scheduled events are not taken back when an ad closes; they carry this number instead. If
    // show 7 is cancelled and show 8 is up, the reward due for 7 finds another number and does
    // nothing.
    const int id = nextShowId_++;
    showing_ = Showing{id, kind, unit, now_, false, 0};
    if (kind == AdKind::rewarded) {
        reports.push_back([this, unit] {
            events_.rewardedDisplayed.invoke(unit);
            events_.rewardedRevenuePaid.invoke(unit);
        });
        // Scheduled before the close below. Both fall due at watchTime, and the earlier order runs
        // first; the other way round the ad would be gone before its reward was paid.
        at(options_.watchTime, [this, id](Reports& r) { reward(id, r); });
    }
    if (plan == AdOutcome::cancel)
        at(options_.reactionTime, [this, id](Reports& r) { close(id, r); });
    if (plan == AdOutcome::click)
        at(options_.reactionTime, [this, id](Reports& r) { click(id, r); });
    // With a reactionTime of 1 and a watchTime of 5, a cancelled ad closes at 1 and its reward at
    // 5 finds nothing to pay, while a clicked one counts the click at 1, then pays and closes at
    // 5.
    if (plan == AdOutcome::watch || plan == AdOutcome::click)
        at(options_.watchTime, [this, id](Reports& r) { close(id, r); });
}

void TestAdsService::reward(int showId, Reports& reports) {
    if (!showing_ || showing_->id != showId || showing_->rewardPaid) return;
    showing_->rewardPaid = true;
    // The unit is copied because the ad may be gone from showing_ when the report runs.
    reports.push_back([this, unit = showing_->unit] {
        events_.rewardedReceivedReward.invoke(unit, kTestReward);
    });
}

void TestAdsService::click(int showId, Reports& reports) {
    if (!showing_ || showing_->id != showId) return;
    ++showing_->clicks;
    // Interstitials report no clicks.
    if (showing_->kind == AdKind::rewarded)
        reports.push_back([this, unit = showing_->unit] { events_.rewardedClicked.invoke(unit); });
}

void TestAdsService::close(int showId, Reports& reports) {
    if (!showing_ || showing_->id != showId) return;
    // Copied before the reset, since the report still needs the kind and unit. The place is free
    // by the time it runs, so its callback can ask for the next ad.
    const Showing closed = *showing_;
    showing_.reset();
    reports.push_back([this, closed] {
        if (closed.kind == AdKind::rewarded)
            events_.rewardedHidden.invoke(closed.unit);
        else
            events_.interstitialHidden.invoke(closed.unit);
    });
}

void TestAdsService::showInterstitial(const std::string& unit) {
    command([this, unit](Reports& reports) { show(AdKind::interstitial, unit, reports); });
}

void TestAdsService::showRewardedAd(const std::string& unit) {
    command([this, unit](Reports& reports) { show(AdKind::rewarded, unit, reports); });
}

void TestAdsService::closeAd() {
    command([this](Reports& reports) {
        // Tested when the command runs, so it closes whatever ad is up by then, or does nothing. A
        // rewarded ad closed before its watchTime pays no reward.
        if (showing_) close(showing_->id, reports);
    });
}

void TestAdsService::clickAd() {
    command([this](Reports& reports) {
        if (showing_) click(showing_->id, reports);
    });
}

// ---- banner ----

void TestAdsService::createBanner(const std::string& unit, BannerPosition) {
    // Created, colour and shown are kept apart, so these calls may come in a different order;
    // currentView counts a banner once it is both created and shown.
    command([this, unit](Reports&) { banners_[unit].created = true; });
}

void TestAdsService::setBannerBackgroundColor(const std::string& unit, AdColor color) {
    command([this, unit, color](Reports&) { banners_[unit].color = color; });
}

void TestAdsService::showBanner(const std::string& unit) {
    command([this, unit](Reports&) { banners_[unit].shown = true; });
}

void TestAdsService::hideBanner(const std::string& unit) {
    command([this, unit](Reports&) { banners_[unit].shown = false; });
}

// ---- the simulation ----

void TestAdsService::advance(double seconds) {
    bool due = false;
    {
        std::lock_guard lock(mutex_);
        // After a jump of 10 s the events inside it still run one by one at their own times, but a
        // command that a callback asks for meanwhile is stamped with the new clock.
        clock_ += seconds;
        due = dueNow();
    }
    // Only the clock can have changed the thread's wait: wake it when something fell due, not
    // on every frame.
    if (due) wake_.notify_all();
}

void TestAdsService::settle() {
    std::unique_lock lock(mutex_);
    // Without a thread the game thread does the thread's work here, where it would wait for it.
    if constexpr (!kThreads)
        while (!commands_.empty() || dueNow())
            workOne(lock);
    // Without threads the loop above has already made this true, so the wait returns at once.
    idle_.wait(lock, [this] { return !busy_ && commands_.empty() && !dueNow(); });
    // Taken under the same lock as the check, so the view shows the idle state and not a later
    // one.
    settled_ = currentView();
}

// Commands too, so that they apply after every operation asked for before them.
void TestAdsService::queueOutcome(AdOutcome outcome) {
    command([this, outcome](Reports&) { outcomes_.push_back(outcome); });
}

void TestAdsService::failNextLoads(int count) {
    // Calls add up: 2 and then 1 make the next three loads fail.
    command([this, count](Reports&) { failLoads_ += count; });
}

void TestAdsService::setPlayerCloses(bool waits) {
    // Read when an ad is shown, so one already up keeps the close it was given.
    command([this, waits](Reports&) { options_.playerCloses = waits; });
}

// Takes no lock of its own; the caller must hold the mutex.
TestAdsView TestAdsService::currentView() const {
    TestAdsView v;
    if (showing_) {
        v.showing = true;
        v.kind = showing_->kind;
        // With a watchTime of 5 and a start at 2, the clock at 4 leaves 3. An ad kept open until 9
        // would give -2, which is held at 0.
        v.remaining = std::max(0.0, options_.watchTime - (clock_ - showing_->start));
        v.rewardPaid = showing_->rewardPaid;
        v.clicks = showing_->clicks;
    }
    for (const auto& [unit, banner] : banners_) {
        if (!banner.created || !banner.shown) continue;
        v.bannerShown = true;
        // If several banners are visible, the last one visited gives the colour.
        v.bannerColor = banner.color;
    }
    return v;
}

} // namespace platform
