/*
 * Carries each switch request through the adapter, two menu controls and the save, then deletes
 * it. The forced-ads switch moves before the adapter's object, so that onEnable already sees the
 * new setting when it decides whether to load interstitials.
 */
#include "rewards/ads_enable_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/ui_objects.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "platform/save_store.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/song_ads_system.hpp"
#include "songs/rec_menu.hpp"

namespace game {

void AdsEnableSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    AdsHandler& ads = *data.ads;
    auto& requests = world.pool<core::AdsEnableData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AdsEnableData>>()) {
        const core::AdsEnableData request = requests.get(e);
        // Switching back on (the settings panel) undoes what switching off did.
        if (request.isAdsPartEnabled)
            ads.EnablePart();
        else
            ads.DisablePart();
        // Read before SetEnabled changes it. A request that finds ads on and leaves them on, such
        // as one that only turns forced ads off, then leaves both controls as they are.
        const bool wasEnabled = ads.IsEnabled();
        ads.SetEnabled(request.isAdsOtherEnabled);
        if (!request.isAdsOtherEnabled || !wasEnabled) {
            data.ui->playMenu->x2Button->notification->setActive(request.isAdsOtherEnabled);
            data.ui->recMenu->stopButton->setActive(request.isAdsOtherEnabled &&
                                                    !SongAdsCooling(world));
        }
        data.store->saveBool(core::save_key::adsPart, request.isAdsPartEnabled);
        data.store->saveBool(core::save_key::adsOther, request.isAdsOtherEnabled);
        data.store->commitStep();
        requests.del(e);
    }
}

} // namespace game
