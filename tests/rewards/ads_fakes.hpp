#pragma once
// An ad service the test drives by hand, and the adapter on a scene of its own. The test
// reports callbacks through the service's events (from any thread); the adapter applies
// them at the start of the next frame.

#include "core/components/common.hpp"
#include "core/tuning.hpp"
#include "platform/ads.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/ads_settings.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ads_test {

inline game::AdsSettings settings() {
    return {std::string(80, 'k') + "sdkKey", "0123456789abcdef", "fedcba9876543210",
            "00112233aabbccdd", "01234567-89ab-cdef-0123-456789abcdef"};
}

class FakeAdsService final : public platform::AdsService {
public:
    std::vector<std::string> calls; // operation names, in order
    bool initialized = false;
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool reachable = true;
    platform::AdColor bannerColor;

    void setSdkKey(const std::string&) override { calls.push_back("setSdkKey"); }
    void initialize() override { calls.push_back("initialize"); }
    bool isInitialized() const override { return initialized; }
    bool networkReachable() const override { return reachable; }
    void loadInterstitial(const std::string&) override { calls.push_back("loadInterstitial"); }
    bool isInterstitialReady(const std::string&) const override { return interstitialReady; }
    void showInterstitial(const std::string&) override { calls.push_back("showInterstitial"); }
    void loadRewardedAd(const std::string&) override { calls.push_back("loadRewardedAd"); }
    bool isRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void showRewardedAd(const std::string&) override { calls.push_back("showRewardedAd"); }
    void createBanner(const std::string&, platform::BannerPosition) override {
        calls.push_back("createBanner");
    }
    void setBannerBackgroundColor(const std::string&, platform::AdColor color) override {
        calls.push_back("setBannerBackgroundColor");
        bannerColor = color;
    }
    void showBanner(const std::string&) override { calls.push_back("showBanner"); }
    void hideBanner(const std::string&) override { calls.push_back("hideBanner"); }
    platform::AdsServiceEvents& events() override { return events_; }

    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    platform::AdsServiceEvents events_;
};

struct Adapter {
    // The services outlive the scene: the adapter removes its callbacks when it goes.
    platform::RecordingAnalytics analytics;
    FakeAdsService service;
    engine::Scene scene;
    ecs::World world;
    core::Configuration config;
    game::AdsHandler& ads =
        scene.create("AdsHandler").add<game::AdsHandler>(service, analytics, settings());
    float dt = 1.0f / 60.0f;

    // Started, with the service up and both ads loaded.
    void start() {
        ads.Init(world, config);
        service.initialized = true;
        service.events().initialized.invoke();
        frame();
        service.interstitialReady = service.rewardedReady = true;
        service.events().interstitialLoaded.invoke("");
        service.events().rewardedLoaded.invoke("");
        frame();
        service.calls.clear();
    }
    void frame() { scene.frame(dt); }
    void seconds(double s) {
        const double until = scene.time().time + s;
        while (scene.time().time < until - 1e-6)
            frame();
    }
    std::vector<std::string> watchResults() const;
};

// The "result" of every "video_ads_watch" report so far.
inline std::vector<std::string> watchResults(const platform::RecordingAnalytics& analytics) {
    std::vector<std::string> out;
    for (const auto& e : analytics.allEvents())
        if (e.name == "video_ads_watch")
            out.push_back(std::get<std::string>(e.params.at("result")));
    return out;
}

inline std::vector<std::string> Adapter::watchResults() const {
    return ads_test::watchResults(analytics);
}

} // namespace ads_test
