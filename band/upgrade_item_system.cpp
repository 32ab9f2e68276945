/*
 * Each run takes the entities that hold both a request and a level grant and carries out one
 * instrument upgrade for each. The request picks the member and the item, the grant supplies the
 * added level and the bonus flag, and ItemUpgrade performs the steps in the order called here.
 */
#include "band/upgrade_item_system.hpp"

#include "band/item_upgrade.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"

namespace game {

void UpgradeItemSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const auto& data = systems.shared<core::GameData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AddInstrumData, core::UpgradeItemLevelData>>()) {
        const core::UpgradeItemLevelData grant = world.get<core::UpgradeItemLevelData>(e);
        // The grant is copied before this removal and, without it, the entity leaves the filter,
        // so one grant is not applied twice.
        world.del<core::UpgradeItemLevelData>(e);

        const core::AddInstrumData request = world.get<core::AddInstrumData>(e);
        auto& player = world.get<core::PlayerData>(request.playerEntity);
        // One id indexes both the item views and the page's rows, so the two must share an order.
        const auto id = static_cast<std::size_t>(request.buttonId);
        PlayerItemButton& row =
            *world.get<core::InstrumButtonsData>(request.playerEntity).itemButton->items[id];
        ItemUpgrade upgrade(world, data, player, player.instrumLevel, request.buttonId,
                            *player.instrumView[id], row, grant.addLevel);

        if (!upgrade.pay(grant.isBonus)) {
            world.del<core::AddInstrumData>(e);
            continue;
        }
        upgrade.writeProgress();
        upgrade.report("instrument_upgrade");
        upgrade.writeLevel();
        row.particles->play();
        upgrade.store();
        upgrade.postRequests();
    }
}

} // namespace game
