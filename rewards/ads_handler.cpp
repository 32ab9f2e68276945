/*
 * Drives each ad through load, show and close on the service's reports. Init listens for the
 * initialised report, after which each ad type subscribes to its own events and requests a first
 * ad. A failed load waits in ReloadAfter before asking again, while a close or failed display asks
 * for the next ad at once. Callers set OnAdsWatched and OnAdsClosed before a show call, because
 * with no ad ready the closed action runs inside that call. The placement, click and reward fields
 * link a show call to its later reports, so they describe one ad at a time.
 */
#include "rewards/ads_handler.hpp"

#include "core/bounded.hpp"
#include "core/components/rewards.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

namespace game {
namespace {

using core::AdsPlacementType;
using core::AdsType;

constexpr float kInterstitialRetrySeconds = 3.0f;
constexpr int kRewardedRetryMaxExponent = 6; // 2, 4, 8 ... 64 s
constexpr int kAnalyticsInactivitySeconds = 300;

// The enumeration value itself, for the show requests and the interstitial's close.
platform::AnalyticsValue placementValue(AdsPlacementType placement) {
    return platform::EnumValue{"AdsPlacementType", std::string(core::name(placement)),
                               static_cast<int32_t>(placement)};
}

// Its name in lower case, for the rewarded ad's click, reward and close.
platform::AnalyticsValue placementName(AdsPlacementType placement) {
    std::string text(core::name(placement));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void run(core::Callback& callback) {
    // Cleared first: a callback runs at most once, even when it starts another ad.
    if (auto fn = std::exchange(callback, nullptr)) fn();
}

} // namespace

AdsHandler::AdsHandler(platform::AdsService& service, platform::Analytics& analytics,
                       AdsSettings settings)
    : interstitialAdUnitId(settings.interstitialAdUnitId), bannerAdUnitId(settings.bannerAdUnitId),
      rewardedAdUnitId(settings.rewardedAdUnitId), service_(service), analytics_(analytics),
      settings_(std::move(settings)) {}

AdsHandler::~AdsHandler() {
    Drop(interstitialSubscriptions_);
    Drop(rewardedSubscriptions_);
    // Empty until Init has run, and calling an empty std::function would throw.
    if (initializedSubscription_) initializedSubscription_();
}

// Subscribes a handler that takes no arguments; whatever the event carries is discarded. The
// service's thread touches only the captured queue and the weak pointer, and the adapter itself is
// reached on the game thread after the alive test. Unsubscribing stops new reports, but one
// already posted still runs while the adapter lives.
template <class... Args, class Handler>
AdsHandler::Unsubscribe AdsHandler::listen(platform::ServiceEvent<Args...>& event,
                                           Handler handler) {
    engine::MainThreadQueue* queue = &scene().mainThread();
    std::weak_ptr<char> alive = alive_;
    // Runs on the service's thread: only the hand-over happens here.
    const auto id = event.add([queue, alive, handler](Args...) {
        queue->post([alive, handler] {
            if (alive.lock()) handler();
        });
    });
    // Holds the event by reference, so the service has to outlive this function.
    return [&event, id] { event.remove(id); };
}

void AdsHandler::Drop(std::vector<Unsubscribe>& subscriptions) {
    for (auto& unsubscribe : subscriptions)
        unsubscribe();
    subscriptions.clear();
}

// ---- start-up ----

void AdsHandler::Init(ecs::World& world, const core::Configuration& config) {
    _world = &world;
    config_ = &config;
    analytics_.activate({settings_.analyticsApiKey, kAnalyticsInactivitySeconds});
    // Subscribed before initialize is called, so that the report cannot come too early to be
    // heard. A service that is already running gets its ads set up directly instead.
    initializedSubscription_ =
        listen(service_.events().initialized, [this] { OnServiceInitialized(); });
    if (service_.isInitialized())
        OnServiceInitialized();
    else
        InitAdsService();
}

void AdsHandler::InitAdsService() {
    service_.setSdkKey(settings_.sdkKey);
    service_.initialize();
}

void AdsHandler::OnServiceInitialized() {
    // Forced ads already switched off keep their interstitials unloaded (EnablePart loads
    // them); with all ads off both still load, so that the free doubling knows a rewarded ad
    // was there, and the flow shows none.
    if (!partDisabled_) InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

void AdsHandler::InitializeInterstitialAds() {
    // A filled list means the handlers are already in place. A second call then neither doubles
    // them nor loads again.
    if (!interstitialSubscriptions_.empty()) return;
    auto& events = service_.events();
    interstitialSubscriptions_ = {
        listen(events.interstitialLoaded, [this] { OnInterstitialLoadedEvent(); }),
        listen(events.interstitialLoadFailed, [this] { OnInterstitialFailedEvent(); }),
        listen(events.interstitialFailedToDisplay, [this] { InterstitialFailedToDisplayEvent(); }),
        listen(events.interstitialHidden, [this] { OnInterstitialDismissedEvent(); }),
    };
    // Last, so that the outcome of this load finds its handlers subscribed.
    LoadInterstitial();
}

void AdsHandler::InitializeRewardedAds() {
    if (!rewardedSubscriptions_.empty()) return;
    auto& events = service_.events();
    // Displayed and revenue paid change nothing here.
    rewardedSubscriptions_ = {
        listen(events.rewardedLoaded, [this] { OnRewardedAdLoadedEvent(); }),
        listen(events.rewardedLoadFailed, [this] { OnRewardedAdLoadFailedEvent(); }),
        listen(events.rewardedClicked, [this] { OnRewardedAdClickedEvent(); }),
        listen(events.rewardedHidden, [this] { OnRewardedAdHiddenEvent(); }),
        listen(events.rewardedFailedToDisplay, [this] { OnRewardedAdFailedToDisplayEvent(); }),
        listen(events.rewardedReceivedReward, [this] { OnRewardedAdReceivedRewardEvent(); }),
    };
    LoadRewardedAd();
}

void AdsHandler::InitializeBannerAds() {
    service_.createBanner(bannerAdUnitId, platform::BannerPosition::bottomCenter);
    service_.setBannerBackgroundColor(bannerAdUnitId, {0, 0, 0, 1});
}

// ---- switches ----

void AdsHandler::ShowBanner() {
    // Needs a started service and both switches on; otherwise the call does nothing and
    // bannerShown_ keeps its value.
    if (!service_.isInitialized() || partDisabled_ || !IsEnabled()) return;
    service_.showBanner(bannerAdUnitId);
    bannerShown_ = true;
}

void AdsHandler::HideBanner() {
    if (!service_.isInitialized()) return;
    service_.hideBanner(bannerAdUnitId);
    bannerShown_ = false;
}

void AdsHandler::DisablePart() {
    isInterstitialReady = false;
    Drop(interstitialSubscriptions_);
    HideBanner();
    partDisabled_ = true;
}

// With the adapter's object off this only clears the flag, and onEnable loads the interstitials
// later. The banner does not come back by itself: that takes another ShowBanner.
void AdsHandler::EnablePart() {
    if (!partDisabled_) return;
    partDisabled_ = false;
    if (IsEnabled() && service_.isInitialized()) InitializeInterstitialAds();
}

void AdsHandler::onDisable() {
    // No world means Init has not run, so there is nothing to drop.
    if (!_world) return;
    Drop(interstitialSubscriptions_);
    Drop(rewardedSubscriptions_);
    droppedByDisable_ = true;
    HideBanner();
}

void AdsHandler::onEnable() {
    // Only an earlier onDisable sets the flag, so the object's first activation does not subscribe
    // or load here.
    if (!_world || !droppedByDisable_) return;
    droppedByDisable_ = false;
    // Before start-up completes the initialised callback loads them.
    if (!service_.isInitialized()) return;
    if (!partDisabled_) InitializeInterstitialAds();
    InitializeRewardedAds();
}

void AdsHandler::ShowHideAd(AdsType type, bool isActive) {
    // The request sits on an entity of its own until AdsButtonsSystem applies and deletes it.
    auto& view = _world->add<core::AdsButtonsViewData>(_world->newEntity());
    view.adsType = type;
    view.isLoaded = isActive;
}

// ---- interstitials ----

void AdsHandler::LoadInterstitial() {
    isInterstitialReady = false;
    service_.loadInterstitial(interstitialAdUnitId);
}

void AdsHandler::OnInterstitialLoadedEvent() {
    isInterstitialReady = true;
    ShowHideAd(AdsType::interstitial, true);
}

void AdsHandler::OnInterstitialFailedEvent() {
    scene().start(ReloadAfter(kInterstitialRetrySeconds, AdsType::interstitial), &object());
}

void AdsHandler::InterstitialFailedToDisplayEvent() {
    // The next ad is requested before the closed action runs, here and in the other handlers that
    // end an ad, since that action is game code that may ask for another ad.
    LoadInterstitial();
    NothingShown();
}

void AdsHandler::OnInterstitialDismissedEvent() {
    LoadInterstitial();
    // Reported before the callback, which may start another ad and so overwrite adsPlacementType.
    Report("video_ads_watch", AdsType::interstitial, placementValue(adsPlacementType), "watched");
    run(OnAdsClosed);
}

void AdsHandler::ShowVideoAd(AdsPlacementType placement) {
    adsPlacementType = placement;
    // Asked once, so that the show, both reports and the fallback agree. The service's answer
    // decides, not the isInterstitialReady flag.
    const bool ready = service_.isInterstitialReady(interstitialAdUnitId);
    if (ready) service_.showInterstitial(interstitialAdUnitId);
    Report("video_ads_available", AdsType::interstitial, placementValue(placement),
           ready ? "success" : "not_available");
    Report("video_ads_started", AdsType::interstitial, placementValue(placement),
           ready ? "start" : "not_available");
    if (!ready) NothingShown();
}

// ---- rewarded ads ----

void AdsHandler::LoadRewardedAd() {
    isRewardedReady = false;
    service_.loadRewardedAd(rewardedAdUnitId);
}

void AdsHandler::OnRewardedAdLoadedEvent() {
    isRewardedReady = true;
    ShowHideAd(AdsType::rewarded, true);
    retryAttempt = 0;
}

void AdsHandler::OnRewardedAdLoadFailedEvent() {
    ++retryAttempt;
    // The count is raised first, so the first failure waits 2 s and the third in a row 1 << 3 = 8
    // s. From the sixth on the exponent stays at 6, which gives 64 s, until a successful load
    // resets the count.
    const float delay = static_cast<float>(1 << std::min(kRewardedRetryMaxExponent, retryAttempt));
    scene().start(ReloadAfter(delay, AdsType::rewarded), &object());
}

void AdsHandler::OnRewardedAdFailedToDisplayEvent() {
    LoadRewardedAd();
    NothingShown();
}

void AdsHandler::OnRewardedAdClickedEvent() {
    // One "clicked" report per shown ad, however often the player clicks; the close clears the
    // flag.
    if (isAdsClicked) return;
    isAdsClicked = true;
    Report("video_ads_watch", AdsType::rewarded, placementName(adsPlacementType), "clicked");
}

void AdsHandler::OnRewardedAdReceivedRewardEvent() {
    // A clicked ad has reported "clicked" instead.
    if (!isAdsClicked)
        Report("video_ads_watch", AdsType::rewarded, placementName(adsPlacementType), "watched");
    // Without services the ad still pays its reward and is only left out of the statistics.
    if (services)
        services->progress.stats.adsWatched =
            core::addCounts(services->progress.stats.adsWatched, 1);
    run(OnAdsWatched);
    adsPlacementType = AdsPlacementType::none;
    // Tells the close handler that this ad was not cancelled.
    rewarded = true;
}

void AdsHandler::OnRewardedAdHiddenEvent() {
    LoadRewardedAd();
    isAdsClicked = false;
    // An ad that was clicked and then closed before its reward reports both "clicked" and
    // "canceled".
    if (!rewarded)
        Report("video_ads_watch", AdsType::rewarded, placementName(adsPlacementType), "canceled");
    run(OnAdsClosed);

    // No interstitial for a while after a rewarded ad.
    auto& timers = _world->pool<core::Timer<core::InterstitialTag>>();
    // A running timer is set back to the full adsInterval rather than joined by a second one; a
    // new entity is made only when none exists.
    bool restarted = false;
    for (ecs::Entity e : _world->each<ecs::Inc<core::Timer<core::InterstitialTag>>>()) {
        timers.get(e).delay = static_cast<float>(config_->adsInterval);
        restarted = true;
    }
    if (!restarted)
        timers.add(_world->newEntity()).delay = static_cast<float>(config_->adsInterval);
}

void AdsHandler::ShowRewardedAd(AdsPlacementType placement) {
    adsPlacementType = placement;
    // Cleared for each request, or the reward of the previous ad would hide a cancel of this one.
    rewarded = false;
    if (service_.isRewardedAdReady(rewardedAdUnitId)) {
        service_.showRewardedAd(rewardedAdUnitId);
        Report("video_ads_available", AdsType::rewarded, placementValue(placement), "success");
        Report("video_ads_started", AdsType::rewarded, placementValue(placement), "start");
    } else {
        Report("video_ads_available", AdsType::rewarded, placementValue(placement),
               "not_available");
        NothingShown();
    }
}

// ---- shared ----

void AdsHandler::NothingShown() {
    // Dropped without running: no ad was seen, so no reward is due, and the action must not linger
    // for a later ad.
    OnAdsWatched = nullptr;
    run(OnAdsClosed);
}

// A reload that fails comes back here through its load-failed handler, so attempts have no upper
// limit while the adapter stays subscribed.
engine::Routine AdsHandler::ReloadAfter(float seconds, AdsType type) {
    co_await engine::seconds(seconds);
    if (type == AdsType::interstitial)
        LoadInterstitial();
    else
        LoadRewardedAd();
}

void AdsHandler::Report(const std::string& event, AdsType type, platform::AnalyticsValue placement,
                        const std::string& result) {
    // The connection goes out as a number, 1 when the service reports the network reachable and 0
    // otherwise.
    analytics_.reportEvent(event, {{"ad_type", std::string(core::name(type))},
                                   {"placement", std::move(placement)},
                                   {"result", result},
                                   {"connection", service_.networkReachable() ? 1.0f : 0.0f}});
    // Asks for the buffer to be sent after each event instead of letting several collect.
    analytics_.sendEventsBuffer();
}

} // namespace game
