#pragma once
// The ad mediation service: start-up, interstitial, rewarded and banner ads. Every operation
// takes the ad unit id of its kind. A service may report its callbacks on a thread of its
// own, so each callback list is safe to change from one thread while another reports.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// An ordered list of callbacks. A callback removed before `invoke` begins is not called by
// it; removing one while another thread invokes the list waits for that invocation.
template <class... Args> class ServiceEvent {
public:
    using Id = int;

    Id add(std::function<void(Args...)> fn) {
        std::lock_guard lock(mutex_);
        listeners_.emplace_back(nextId_, std::move(fn));
        return nextId_++;
    }
    void remove(Id id) {
        std::lock_guard lock(mutex_);
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }
    void invoke(Args... args) const {
        // Recursive: a callback may add or remove callbacks of this very list.
        std::lock_guard lock(mutex_);
        std::vector<Id> ids;
        ids.reserve(listeners_.size());
        for (const auto& l : listeners_)
            ids.push_back(l.first);
        for (Id id : ids) {
            auto it = std::find_if(listeners_.begin(), listeners_.end(),
                                   [id](const auto& l) { return l.first == id; });
            if (it == listeners_.end()) continue;
            auto fn = it->second;
            fn(args...);
        }
    }

private:
    mutable std::recursive_mutex mutex_;
    std::vector<std::pair<Id, std::function<void(Args...)>>> listeners_;
    Id nextId_ = 1;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

struct AdColor {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const AdColor&) const = default;
};

enum class BannerPosition { bottomCenter };

// The callbacks a service reports. Arguments: the ad unit id, an error code, the reward.
struct AdsServiceEvents {
    ServiceEvent<> initialized; // once, when start-up completes

    ServiceEvent<std::string> interstitialLoaded;
    ServiceEvent<std::string, int> interstitialLoadFailed;
    ServiceEvent<std::string, int> interstitialFailedToDisplay;
    ServiceEvent<std::string> interstitialHidden;

    ServiceEvent<std::string> rewardedLoaded;
    ServiceEvent<std::string, int> rewardedLoadFailed;
    ServiceEvent<std::string> rewardedDisplayed;
    ServiceEvent<std::string> rewardedClicked;
    ServiceEvent<std::string> rewardedRevenuePaid;
    ServiceEvent<std::string> rewardedHidden;
    ServiceEvent<std::string, int> rewardedFailedToDisplay;
    // Comes before `rewardedHidden` for a completed ad.
    ServiceEvent<std::string, AdReward> rewardedReceivedReward;
};

class AdsService {
public:
    virtual ~AdsService() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    // Starts the service; completion is reported through `events().initialized`.
    virtual void initialize() = 0;
    virtual bool isInitialized() const = 0;
    // Whether the device reports any network reachable.
    virtual bool networkReachable() const = 0;

    // Loads are asynchronous: the outcome is reported through the loaded / load failed events.
    virtual void loadInterstitial(const std::string& unit) = 0;
    virtual bool isInterstitialReady(const std::string& unit) const = 0;
    virtual void showInterstitial(const std::string& unit) = 0;

    virtual void loadRewardedAd(const std::string& unit) = 0;
    virtual bool isRewardedAdReady(const std::string& unit) const = 0;
    virtual void showRewardedAd(const std::string& unit) = 0;

    // A created banner stays hidden until shown.
    virtual void createBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void setBannerBackgroundColor(const std::string& unit, AdColor color) = 0;
    virtual void showBanner(const std::string& unit) = 0;
    virtual void hideBanner(const std::string& unit) = 0;

    virtual AdsServiceEvents& events() = 0;
};

} // namespace platform
