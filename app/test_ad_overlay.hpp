#pragma once
// The test ads service's pictures: the full-screen test ad (its kind, a countdown, a close
// control and a clickable area) and the banner at the bottom centre. Scene objects under a
// root of their own that stays last among the roots while something shows, so that it is
// drawn above everything and takes the presses, in the window and headless alike.

#include "platform/engine.hpp"
#include "platform/test_ads/test_ads_service.hpp"

namespace app {

class TestAdOverlay : public engine::Component {
public:
    explicit TestAdOverlay(platform::TestAdsService& service) : service_(service) {}

    engine::Ref<engine::Object> banner;
    engine::Ref<engine::Image> bannerBack;
    engine::Ref<engine::Object> ad;
    engine::Ref<engine::Text> kind;
    engine::Ref<engine::Text> countdown;

    void update() override;

private:
    platform::TestAdsService& service_;
};

// The name of the overlay's root.
inline constexpr const char* kTestAdsRoot = "TestAds";

TestAdOverlay& buildTestAdOverlay(engine::Scene& scene, platform::TestAdsService& service);

} // namespace app
