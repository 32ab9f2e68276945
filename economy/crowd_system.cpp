/*
 * Answers a change in fans by telling each crowd slot whether its level is reached. It removes
 * UpdateFunTag, so other readers of the tag must run earlier in the frame.
 */
#include "economy/crowd_system.hpp"

#include "core/components/economy.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"

namespace game {

void CrowdSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    const auto& crowd = data.scene->crowd;
    const auto& levels = data.config->crowdLevels;
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData, core::UpdateFunTag>>()) {
        world.del<core::UpdateFunTag>(e);
        // The levels are matched to slots by index, so the tuning needs at least as many levels as
        // the scene has slots.
        for (std::size_t j = 0; j < crowd.size(); ++j)
            crowd[j]->Show(data.services->progress.fans >= levels[j]);
    }
}

} // namespace game
