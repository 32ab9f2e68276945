/*
 * Creates the AdsHandler object and fills its rewardedButtons by looking up a fixed list of names
 * in the scene, in the order of that list.
 */
#include "scene/ads_handler_builder.hpp"

#include "rewards/ads_handler.hpp"

#include <array>

namespace game {
namespace {

// The controls whose press asks for a rewarded ad.
constexpr std::array kRewardedButtons{"X2CashButton", "RecStopButton",  "ResultsX2Button",
                                      "CashAdsWatch", "BonusAdsButton", "WelcomeBackDouble"};

} // namespace

AdsHandler& buildAdsHandler(engine::Scene& scene, platform::AdsService& service,
                            platform::Analytics& analytics, const AdsSettings& settings) {
    engine::Object& o = scene.create("AdsHandler");
    auto& ads = o.add<AdsHandler>(service, analytics, settings);
    // A name without an object, or an object without a Button, is skipped silently, so renaming a
    // control drops it from the list with no error.
    for (const char* name : kRewardedButtons)
        if (engine::Object* found = scene.find(name))
            if (auto* button = found->get<engine::Button>())
                ads.rewardedButtons.emplace_back(button);
    return ads;
}

} // namespace game
