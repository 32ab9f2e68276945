#pragma once
// The one object that talks to the ad mediation service: starts it (and analytics), keeps
// an interstitial and a rewarded ad loaded, shows them, turns the service's callbacks into
// the game's callbacks and world requests, and reports every outcome to analytics.
//
// The service may call back on a thread of its own. Each callback is handed over to the
// game thread through the scene's main-thread queue and applied there at the start of a
// frame, in the order received, never while a system runs. Delayed reloads are routines of
// the game thread.
//
// The adapter's object is active while the all-ads switch is on; the engine tells it when
// it is switched off (onDisable), and it then drops its ad callbacks and hides the banner.
// Since the settings panel can switch it on again, it then adds them back and loads anew.

#include "core/components/common.hpp"
#include "core/enums.hpp"
#include "platform/ads.hpp"
#include "platform/analytics.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "rewards/ads_settings.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace core {
class Services;
struct Configuration;
} // namespace core

namespace game {

class AdsHandler : public engine::Component {
public:
    AdsHandler(platform::AdsService& service, platform::Analytics& analytics, AdsSettings settings);
    // Drops every callback, the initialised one too.
    ~AdsHandler() override;

    ecs::World* _world = nullptr;
    core::Services* services = nullptr; // counts the ads watched, for the statistics
    bool isAdsClicked = false;
    int retryAttempt = 0;
    std::string interstitialAdUnitId;
    std::string bannerAdUnitId;
    std::string rewardedAdUnitId;
    core::AdsPlacementType adsPlacementType = core::AdsPlacementType::none;
    core::Callback OnAdsWatched;
    bool rewarded = false;
    core::Callback OnAdsClosed;
    bool isInterstitialReady = false;
    bool isRewardedReady = false;
    std::vector<engine::Ref<engine::Button>> rewardedButtons;

    // The configuration gives the pause between interstitials (adsInterval).
    void Init(ecs::World& world, const core::Configuration& config);
    void ShowVideoAd(core::AdsPlacementType placement);
    void ShowRewardedAd(core::AdsPlacementType placement);
    void ShowBanner();
    void HideBanner();
    // Forced ads (interstitials and the banner) off, and on again.
    void DisablePart();
    void EnablePart();
    void ShowHideAd(core::AdsType type, bool isActive);

    // The all-ads switch.
    void SetEnabled(bool on) { object().setActive(on); }
    bool IsEnabled() const { return object().activeInHierarchy(); }
    bool IsPartEnabled() const { return !partDisabled_; }
    bool IsInitialized() const { return service_.isInitialized(); }
    bool IsBannerShown() const { return bannerShown_; }

    void onEnable() override;
    void onDisable() override;

private:
    using Unsubscribe = std::function<void()>;
    template <class... Args, class Handler>
    Unsubscribe listen(platform::ServiceEvent<Args...>& event, Handler handler);

    void OnServiceInitialized();
    void InitAdsService();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    void LoadInterstitial();
    void OnInterstitialLoadedEvent();
    void OnInterstitialFailedEvent();
    void InterstitialFailedToDisplayEvent();
    void OnInterstitialDismissedEvent();

    void LoadRewardedAd();
    void OnRewardedAdLoadedEvent();
    void OnRewardedAdLoadFailedEvent();
    void OnRewardedAdFailedToDisplayEvent();
    void OnRewardedAdClickedEvent();
    void OnRewardedAdReceivedRewardEvent();
    void OnRewardedAdHiddenEvent();

    // No ad came on screen: the request's closed action runs now as the fallback.
    void NothingShown();
    engine::Routine ReloadAfter(float seconds, core::AdsType type);
    void Report(const std::string& event, core::AdsType type, platform::AnalyticsValue placement,
                const std::string& result);
    static void Drop(std::vector<Unsubscribe>& subscriptions);

    platform::AdsService& service_;
    platform::Analytics& analytics_;
    const core::Configuration* config_ = nullptr;
    AdsSettings settings_; // secrets: never printed
    bool partDisabled_ = false;
    bool droppedByDisable_ = false;
    bool bannerShown_ = false;
    Unsubscribe initializedSubscription_;
    std::vector<Unsubscribe> interstitialSubscriptions_;
    std::vector<Unsubscribe> rewardedSubscriptions_;
    // Handed-over callbacks test it on the game thread: none runs after the adapter is gone.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

} // namespace game
