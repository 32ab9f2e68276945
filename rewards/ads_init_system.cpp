/*
 * Connects the ad adapter at start-up: it receives the services before Init starts it with the
 * world and configuration, and the settings panel then gets pointers to that same world and
 * adapter, which it uses without null checks.
 */
#include "rewards/ads_init_system.hpp"

#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "rewards/ads_handler.hpp"
#include "rewards/ads_settings_menu.hpp"
#include "rewards/cash_ads_menu.hpp"

namespace game {

void AdsInitSystem::init(ecs::Systems& systems) {
    const core::GameData& data = systems.shared<core::GameData>();
    AdsHandler& ads = *data.ads;
    const core::Configuration& config = *data.config;
    ads.services = data.services;
    ads.Init(systems.world(), config);
    data.ui->adsSettingsMenu->world = &systems.world();
    data.ui->adsSettingsMenu->ads = &ads;
}

} // namespace game
