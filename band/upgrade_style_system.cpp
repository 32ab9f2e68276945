/*
 * Each run takes the entities that hold both a style request and a level grant, pays for the
 * upgrade and passes it through ItemUpgrade's steps. Along the way it puts popularity points on a
 * new entity and, for a paid upgrade, starts the row's particles.
 */
#include "band/upgrade_style_system.hpp"

#include "band/item_upgrade.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/shop.hpp"
#include "core/components/songs.hpp"
#include "core/game_data.hpp"
#include "ui/point_to_point_particle.hpp"

namespace game {
namespace {

// Stops at the first view whose popularity label is set, so the stream plays at most once; with no
// such label nothing plays.
void streamToPopularity(ecs::World& world, PlayerItemButton& row) {
    auto* stream = row.particles->object().get<PointToPointParticle>();
    for (ecs::Entity view : world.each<ecs::Inc<core::PlayViewData>>()) {
        if (engine::Text* label = world.get<core::PlayViewData>(view).popularity.get()) {
            stream->Play(world, label->object());
            return;
        }
    }
}

} // namespace

void UpgradeStyleSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AddStyleData, core::UpgradeItemLevelData>>()) {
        const core::UpgradeItemLevelData grant = world.get<core::UpgradeItemLevelData>(e);
        // Removing the grant, already copied, takes the entity out of the filter, so the upgrade
        // is not repeated on the next run.
        world.del<core::UpgradeItemLevelData>(e);

        const core::AddStyleData request = world.get<core::AddStyleData>(e);
        auto& player = world.get<core::PlayerData>(request.playerEntity);
        const auto id = static_cast<std::size_t>(request.buttonId);
        PlayerItemButton& row =
            *world.get<core::StyleButtonsData>(request.playerEntity).itemButton->items[id];
        ItemUpgrade upgrade(world, data, player, player.styleLevel, request.buttonId,
                            *player.styleView[id], row, grant.addLevel);

        if (!upgrade.pay(grant.isBonus)) {
            // A refused payment ends the request with no points, report or saved level.
            world.del<core::AddStyleData>(e);
            continue;
        }
        upgrade.writeProgress();
        upgrade.report("style_upgrade");
        // The points scale with the level: a value of 1.5 at level 4 gives 6.
        const float points = upgrade.config().value * static_cast<float>(upgrade.level());
        world.add<core::UpdatePopData>(world.newEntity()).points = points;
        upgrade.writeLevel();
        if (!grant.isBonus) streamToPopularity(world, row);
        upgrade.store();
        upgrade.postRequests();
    }
}

} // namespace game
