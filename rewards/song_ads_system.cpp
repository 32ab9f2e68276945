/*
 * A watched-ad event becomes one timer entity, and the existence of that entity is the whole
 * cool-down state that SongAdsCooling looks for. SongAdsSystem::run hides the stop button as it
 * starts the timer and brings it back when a SongAdsTag turns up.
 */
#include "rewards/song_ads_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "rewards/ads_handler.hpp"
#include "songs/rec_menu.hpp"

namespace game {

bool SongAdsCooling(ecs::World& world) {
    return !world.filter<ecs::Inc<core::Timer<core::SongAdsTag>>>().empty();
}

void SongAdsSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    RecMenu& menu = *data.ui->recMenu;
    for (ecs::Entity e : world.each<ecs::Inc<core::SongAdWatchedTag>>()) {
        world.delEntity(e);
        const int cooldown = data.config->songAdsCooldown;
        // The event is already consumed here, so an ad watched during the cool-down neither
        // restarts nor lengthens it, and a cooldown of 0 leaves the button showing.
        if (cooldown <= 0 || SongAdsCooling(world)) continue;
        auto& timer = world.add<core::Timer<core::SongAdsTag>>(world.newEntity());
        timer.delay = static_cast<float>(cooldown);
        timer.component = core::SongAdsTag{};
        menu.stopButton->setActive(false);
    }
    for (ecs::Entity e : world.each<ecs::Inc<core::SongAdsTag>>()) {
        world.delEntity(e);
        // With all ads off the stop stays hidden.
        if (data.ads->IsEnabled()) menu.stopButton->setActive(true);
    }
}

} // namespace game
