/*
 * Links a shop row to the world: Init creates the entity that later passes look up through
 * interactionEntity, and each upgrade or refresh request becomes a new entity. PostUpgrade and
 * SetInteraction use the stored world unchecked, so Init must run before them.
 */
#include "locations/location_item_button.hpp"

#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/shop.hpp"

namespace game {

void LocationItemButton::Init(ecs::World& world, int id) {
    _world = &world;
    _id = id;
    interactionEntity = world.newEntity();
    auto& data = world.add<core::LocItemsInteractData>(interactionEntity);
    data.locationName = lockedByLocationText;
    // A premium item shows no steps at all.
    if (!isPremium) data.steps = itemLevelMaxText->object();
    data.shortfall = shortfall;
    data.cashBySec = cashPerSecText->object().parent();
    data.level = itemLevel;
    data.holder = holder;
    data.button = button;
    data.cost = cost;
    data.locationId = locationId;
}

void LocationItemButton::PostUpgrade(int levels, bool granted) {
    // The slot id and the step count go on the same entity, because UpgradeLocationSystem takes up
    // only entities that carry both.
    const ecs::Entity e = _world->newEntity();
    _world->add<core::locationItemButtonsData>(e).itemButton = _id;
    auto& request = _world->add<core::UpgradeItemLevelData>(e);
    request.addLevel = levels;
    request.isBonus = granted;
}

void LocationItemButton::SetInteraction() {
    _world->add<core::UpdateButtonsTag>(_world->newEntity());
}

void LocationItemButton::onEnable() {
    if (_world) SetInteraction();
}

} // namespace game
