/*
 * Drains the ad button requests on each run: a rewarded one sets the interactable flag of the
 * registered buttons, an interstitial one changes no button, and both are deleted.
 */
#include "rewards/ads_buttons_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "rewards/ads_handler.hpp"

namespace game {

void AdsButtonsSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    AdsHandler& ads = *systems.shared<core::GameData>().ads;
    auto& views = world.pool<core::AdsButtonsViewData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AdsButtonsViewData>>()) {
        // A copy, so it outlives the deletion below.
        const core::AdsButtonsViewData view = views.get(e);
        if (view.adsType == core::AdsType::rewarded)
            for (const auto& button : ads.rewardedButtons)
                if (button) button->interactable = view.isLoaded;
        views.del(e);
    }
}

} // namespace game
