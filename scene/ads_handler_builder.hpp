#pragma once
// The ad adapter's object, with the list of the buttons that offer rewarded ads.
// Built after the menus, whose buttons it looks up by name.

#include "platform/ads.hpp"
#include "platform/analytics.hpp"
#include "platform/engine.hpp"
#include "rewards/ads_settings.hpp"

namespace game {

class AdsHandler;

AdsHandler& buildAdsHandler(engine::Scene& scene, platform::AdsService& service,
                            platform::Analytics& analytics, const AdsSettings& settings);

} // namespace game
