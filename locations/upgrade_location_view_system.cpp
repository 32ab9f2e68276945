/*
 * Waits for an AddItemTag and then handles the upgrade requests collected since the last one. Each
 * request only names a slot; the model to show is worked out from the slot's saved level, so the
 * result does not depend on the order of the requests.
 */
#include "locations/upgrade_location_view_system.hpp"

#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_pos.hpp"
#include "ui/audio_handler.hpp"
#include "ui/object_rotator.hpp"

#include <string>

namespace game {
namespace {

void showPaidUpgrades(const core::GameData& data, ecs::World& world) {
    auto& requests = world.pool<core::locationItemButtonsData>();
    // A request that still has its level component has not been paid yet and is left for a later
    // pass.
    for (ecs::Entity e : world.each<ecs::Inc<core::locationItemButtonsData>,
                                    ecs::Exc<core::UpgradeItemLevelData>>()) {
        const int id = requests.get(e).itemButton;
        // The id is read first, since deleting the component ends the request.
        requests.del(e);
        LocationItemPos& slot = *data.scene->locationItemsPoses[static_cast<std::size_t>(id)];
        const core::ItemStages stages(slot.itemLevelConfigs, data.config->itemViewChangeLevel);
        // The saved level already includes every paid step: after two upgrades from 3 to 5, both
        // requests see 5.
        const int level = data.services->progress.locationItemsLevels[static_cast<std::size_t>(id)];
        const int stage = stages.shownStage(level);
        const std::string name = LocationItemPos::modelName(id, stage);
        // Several upgrades of one slot: the first handled already placed the final model.
        if (slot.shows(name)) continue;

        const core::LocationItem& record = stages.record(stage);
        engine::Object& model = slot.place(record, name);
        slot.playBuyEffect(record);
        data.sound->PlayOneShot(data.config->viewUpdateSound);
        // The placed model is a new copy, so its Rotatable has to be given the world again.
        if (auto* rotatable = model.get<Rotatable>()) rotatable->Init(world);
    }
}

} // namespace

void UpgradeLocationViewSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    // Without a tag the requests stay in the world untouched, so upgrades made while the shop is
    // open add up.
    if (world.filter<ecs::Inc<core::AddItemTag>>().empty()) return;
    // With several tags a second pass would find nothing left to do.
    showPaidUpgrades(systems.shared<core::GameData>(), world);
    auto& tags = world.pool<core::AddItemTag>();
    for (ecs::Entity e : world.each<ecs::Inc<core::AddItemTag>>())
        tags.del(e);
}

} // namespace game
