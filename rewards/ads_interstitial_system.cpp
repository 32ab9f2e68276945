/*
 * Works through the posted interstitial requests one at a time. A request's continuation is either
 * handed to the ad adapter as its closed callback or run on the spot, and the request is then
 * removed. The cool-down timer, the shopping marks and the adapter's state together decide which
 * way it goes.
 */
#include "rewards/ads_interstitial_system.hpp"

#include "core/components/rewards.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "rewards/ads_handler.hpp"
#include "tutorial/tutorial_running.hpp"

#include <cassert>

namespace game {
namespace {

using core::AdsPlacementType;

// Only closing the band or venue-decoration page brings an interstitial, and only after a
// purchase since the last one; the purchase marks are used up either way.
bool TakeShoppingMarks(ecs::World& world) {
    bool any = false;
    // Every mark is deleted, not just the first, so several purchases before one break count as a
    // single reason for an ad.
    for (ecs::Entity e : world.each<ecs::Inc<core::ShoppingTag>>()) {
        world.delEntity(e);
        any = true;
    }
    return any;
}

} // namespace

void AdsInterstitialSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    AdsHandler& ads = *data.ads;
    auto& requests = world.pool<core::AdsVideoData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AdsVideoData>>()) {
        const core::AdsVideoData request = requests.get(e);
        assert(request.onAdsWatchedAction && "an interstitial request needs its continuation");
        // Evaluated anew for each request, because showing an ad adds the very timer looked for
        // here.
        const bool allowed = world.filter<ecs::Inc<core::Timer<core::InterstitialTag>>>().empty() &&
                             !TutorialRunning(data) && ads.IsEnabled() && ads.isInterstitialReady;
        const bool atShopBreak = request.placementType == AdsPlacementType::band ||
                                 request.placementType == AdsPlacementType::locationItems;
        // The marks are tested last because the test deletes them: a request that fails either
        // earlier condition leaves them in place.
        if (allowed && atShopBreak && TakeShoppingMarks(world)) {
            ads.OnAdsClosed = request.onAdsWatchedAction;
            ads.ShowVideoAd(request.placementType);
            world.add<core::Timer<core::InterstitialTag>>(world.newEntity()).delay =
                static_cast<float>(data.config->adsInterval);
        } else {
            request.onAdsWatchedAction();
        }
        requests.del(e);
    }
}

} // namespace game
