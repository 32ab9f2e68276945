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
    row.cost = cost;
    row.locationId = -1;
}

void PlayerItemButton::Upgrade() {
    if (_menuType == core::menuItemType::style)
        UpgradeStyle();
    else
        UpgradeInstrum();
}

void PlayerItemButton::UpgradeInstrum() {
    const ecs::Entity e = _world->newEntity();
    auto& request = _world->add<core::AddInstrumData>(e);
    request.buttonId = id;
    request.playerEntity = _playerEntity;
    _world->add<core::UpgradeItemLevelData>(e).addLevel = 1;
}

void PlayerItemButton::UpgradeStyle() {
    const ecs::Entity e = _world->newEntity();
    auto& request = _world->add<core::AddStyleData>(e);
    request.buttonId = id;
    request.playerEntity = _playerEntity;
    _world->add<core::UpgradeItemLevelData>(e).addLevel = 1;
}

void PlayerItemButton::SetInteraction() {
    _world->add<core::UpdateButtonsTag>(_world->newEntity());
}

} // namespace game
