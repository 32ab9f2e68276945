/*
 * Handled instrument requests wait here, with their AddInstrumData still on them, until some
 * entity carries AddItemTag. Then each one refreshes its item's look and is removed.
 */
#include "band/upgrade_item_view_system.hpp"

#include "band/item_view.hpp"
#include "core/components.hpp"
#include "core/game_data.hpp"

namespace game {

void UpgradeItemViewSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    for ([[maybe_unused]] ecs::Entity added : world.each<ecs::Inc<core::AddItemTag>>()) {
        // Handled requests only: a fresh one still carries its level record.
        for (ecs::Entity e :
             world.each<ecs::Inc<core::AddInstrumData>, ecs::Exc<core::UpgradeItemLevelData>>()) {
            const core::AddInstrumData request = world.get<core::AddInstrumData>(e);
            auto& player = world.get<core::PlayerData>(request.playerEntity);
            const auto id = static_cast<std::size_t>(request.buttonId);
            // The level comes from the member and not from the request, so two waiting requests
            // for one item both show its current level.
            showItemStage(data, *player.instrumView[id], player.instrumLevel[id]);
            world.del<core::AddInstrumData>(e);
        }
    }
}

} // namespace game
