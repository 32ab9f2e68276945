/*
 * Turns a row's button presses into request entities for the upgrade systems. Init must run first:
 * it supplies the world, member and page kind that PostUpgrade relies on, and creates the entity
 * holding the row's interaction data.
 */
#include "band/player_item_button.hpp"

#include "core/components/band.hpp"
#include "core/components/economy.hpp"
#include "core/components/shop.hpp"

namespace game {

void PlayerItemButton::Init(ecs::World& world, int playerEntity, core::menuItemType menuType) {
    _world = &world;
    _playerEntity = playerEntity;
    _menuType = menuType;
    interactionEntity = world.newEntity();
    auto& row = world.add<core::PlrItemsInteractData>(interactionEntity);
    row.holder = holder;
    row.shortfall = shortfall;
    row.button = button;
    // A copy of the price at this moment; ItemUpgrade::writeProgress later updates it together
    // with the row's own cost.
    row.cost = cost;
    row.locationId = -1;
}

void PlayerItemButton::PostUpgrade(int levels, bool granted) {
    const ecs::Entity e = _world->newEntity();
    const auto item = [&]<class Request>() {
        auto& request = _world->add<Request>(e);
        request.buttonId = id;
        request.playerEntity = _playerEntity;
    };
    if (_menuType == core::menuItemType::style)
        item.operator()<core::AddStyleData>();
    else
        item.operator()<core::AddInstrumData>();
    // ItemViewSystem passes over the request for as long as this record is attached.
    auto& level = _world->add<core::UpgradeItemLevelData>(e);
    level.addLevel = levels;
    level.isBonus = granted;
}

void PlayerItemButton::SetInteraction() {
    _world->add<core::UpdateButtonsTag>(_world->newEntity());
}

} // namespace game
