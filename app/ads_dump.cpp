/*
 * Gathers one flat JSON object from the adapter's flags, the view of the test ads service and the
 * cool-down timers kept as components in the ECS world. dumpState stores it under `ads` before it
 * checks whether there is a world, so this code has to work without one.
 */
#include "app/ads_dump.hpp"

#include "app/dump.hpp"
#include "app/game_session.hpp"
#include "core/components/rewards.hpp"
#include "core/ecs_startup.hpp"
#include "rewards/ads_handler.hpp"

#include <algorithm>

namespace app {
namespace {

// The longest cool-down of that kind still running, 0 when none.
template <class Tag> float cooldownLeft(ecs::World* world) {
    float left = 0;
    // dumpAds passes session.world() on unchecked; a null world reads as no cool-down.
    if (!world) return left;
    // Timers of 3 and 7.5 seconds give 7.5; as the maximum starts at 0, a negative delay gives 0.
    auto& timers = world->pool<core::Timer<Tag>>();
    for (ecs::Entity e : world->each<ecs::Inc<core::Timer<Tag>>>())
        left = std::max(left, timers.get(e).delay);
    return left;
}

} // namespace

nlohmann::json dumpAds(GameSession& session) {
    const game::AdsHandler& ads = *session.startup()._ads;
    const platform::TestAdsView& shown = session.adsService().view();
    // The kind is read only while an ad shows; whatever it holds otherwise stays out of the dump.
    const char* showing = !shown.showing                             ? "none"
                          : shown.kind == platform::AdKind::rewarded ? "rewarded"
                                                                     : "interstitial";
    ecs::World* world = session.world();
    return {{"initialised", ads.IsInitialized()},
            {"interstitialReady", ads.isInterstitialReady},
            {"rewardedReady", ads.isRewardedReady},
            {"enabled", ads.IsEnabled()},
            {"partEnabled", ads.IsPartEnabled()},
            {"bannerShown", shown.bannerShown},
            {"showing", showing},
            {"interstitialCooldown", jsonFloat(cooldownLeft<core::InterstitialTag>(world))},
            {"cashOfferCooldown", jsonFloat(cooldownLeft<core::CashAdsTag>(world))}};
}

} // namespace app
