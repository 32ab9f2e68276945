/*
 * Shows the result of handled style requests once an AddItemTag exists, and removes AddStyleData
 * so that none is shown twice.
 */
#include "band/upgrade_style_view_system.hpp"

#include "band/item_view.hpp"
#include "core/components.hpp"
#include "core/game_data.hpp"

namespace game {

void UpgradeStyleViewSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    // The tag's entity serves only as a signal. With two tags present, the second pass finds the
    // requests already gone.
    for ([[maybe_unused]] ecs::Entity added : world.each<ecs::Inc<core::AddItemTag>>()) {
        // Handled requests only: a fresh one still carries its level record.
        for (ecs::Entity e :
             world.each<ecs::Inc<core::AddStyleData>, ecs::Exc<core::UpgradeItemLevelData>>()) {
            const core::AddStyleData request = world.get<core::AddStyleData>(e);
            auto& player = world.get<core::PlayerData>(request.playerEntity);
            const auto id = static_cast<std::size_t>(request.buttonId);
            showItemStage(data, *player.styleView[id], player.styleLevel[id]);
            world.del<core::AddStyleData>(e);
        }
    }
}

} // namespace game
