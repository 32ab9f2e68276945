/*
 * Handles upgrade requests for decoration slots and refreshes the income labels on demand. A
 * request is matched to its slot, its row and its saved level by the same id. Payment comes first;
 * only then are the row, the saved progress and the other views updated. A paid request keeps its
 * slot id component, which UpgradeLocationViewSystem picks up later to change the model.
 */
#include "locations/upgrade_location_system.hpp"

#include "core/components/locations.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "core/upgrade_row.hpp"
#include "locations/decoration_row.hpp"
#include "locations/location_item_button.hpp"
#include "locations/location_item_pos.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>
#include <string>

namespace game {
namespace {

using Stages = core::ItemStages<core::LocationItem>;

// Keeps the price in two places in step: the row's cost, which the next payment charges, and the
// interaction data.
void showStep(LocationItemButton& row, core::LocItemsInteractData& interact, int level,
              const Stages& stages, const core::GameData& data) {
    const float coef = data.config->cashLevelMultiplyer;
    core::ShowUpgradeStep(row, stages, level, *data.services, coef);
    interact.level = level;
    // At the maximum there is no further step to price, so both costs keep their last value.
    if (stages.atMax(level)) return;
    const float price = stages.price(level, coef);
    interact.cost = price;
    row.cost = price;
    row.progress->object().setActive(true);
}

// False when cash does not cover the row's price: nothing is taken or changed.
bool upgrade(const core::GameData& data, ecs::World& world, engine::Object& content, int id,
             int addLevel, bool isBonus) {
    core::Services& s = *data.services;
    const core::Configuration& config = *data.config;
    const LocationItemPos& slot = *data.scene->locationItemsPoses[static_cast<std::size_t>(id)];
    const Stages stages(slot.itemLevelConfigs, config.itemViewChangeLevel);
    // A reference into the progress: writing to it further down changes the saved level, so the
    // old value is copied first for the report.
    int& saved = s.progress.locationItemsLevels[static_cast<std::size_t>(id)];
    const int old = saved;
    const int level = old + addLevel;

    LocationItemButton& row = *content.child(id).get<LocationItemButton>();
    // The price shown before this upgrade.
    if (!core::PayForUpgrade(s, row.cost, isBonus)) return false;
    // A granted upgrade is not a purchase and plays no buying sound.
    if (!isBonus) data.sound->PlayEffect(data.sound->buyClip);
    // This overwrites row.cost with the price of the next step, so it must not run before the
    // payment above.
    showStep(row, world.get<core::LocItemsInteractData>(row.interactionEntity), level, stages,
             data);
    row.itemLevel = level;
    showDecorationLooks(row, slot, level, data);
    // The added levels may go past the end: with a maximum of 50, level 48 plus 5 is stored and
    // reported as 50.
    const int stored = std::clamp(level, 0, config.itemLevelMax);
    core::ReportUpgrade(*data.analytics, "location_upgrade", slot.premiumItem, old, stored,
                        stages.levelsPerStage(), id, stages.nextRecord(level).itemName);

    // The progress takes the new level before the save calls, and CommitStep follows once level
    // and cash have both been handed over.
    saved = stored;
    s.saves.SaveLocation();
    // The price with the level: a restart must not give back the one or the other.
    if (!isBonus) s.saves.SavePoints();
    s.saves.CommitStep();
    data.sound->PlayOneShot(config.viewUpdateSound);
    core::PostUpgradeRefreshes(world);
    return true;
}

void refreshIncomeLabels(const core::GameData& data, engine::Object& content) {
    const auto& slots = data.scene->locationItemsPoses;
    // Child i is taken as the row of slot i, so the content may hold nothing but rows, and no more
    // of them than there are slots.
    for (int i = 0; i < content.childCount(); ++i) {
        const auto slot = static_cast<std::size_t>(i);
        showDecorationIncome(*content.child(i).get<LocationItemButton>(), *slots[slot],
                             data.services->progress.locationItemsLevels[slot], data);
    }
}

} // namespace

void UpgradeLocationSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    auto& shops = world.pool<core::ShopViewData>();
    auto& requests = world.pool<core::locationItemButtonsData>();
    auto& levels = world.pool<core::UpgradeItemLevelData>();

    for (ecs::Entity e :
         world.each<ecs::Inc<core::locationItemButtonsData, core::UpgradeItemLevelData>>()) {
        // Taken as a copy, because the component is deleted before its values are used.
        const core::UpgradeItemLevelData request = levels.get(e);
        // The slot id stays behind for the view system, unless the upgrade was refused.
        levels.del(e);
        const int id = requests.get(e).itemButton;
        bool done = false;
        for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>())
            done |= upgrade(data, world, *shops.get(shop).locationContent, id, request.addLevel,
                            request.isBonus);
        // Without its slot id a refused request no longer matches the view system's filter, so no
        // model changes for it.
        if (!done) requests.del(e);
    }

    // The tag's entity exists only for this request, so it is removed whole.
    for (ecs::Entity e : world.each<ecs::Inc<core::UpdateLocItemsValuesTag>>()) {
        world.delEntity(e);
        for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>())
            refreshIncomeLabels(data, *shops.get(shop).locationContent);
    }
}

} // namespace game
