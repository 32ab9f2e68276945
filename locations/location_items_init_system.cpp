/*
 * Builds the decoration rows of each shop from the saved levels. For each slot it picks the
 * template, fills the premium or regular texts, adds the looks shared by both kinds, and then
 * copies price, levels and location id into the row. Init comes last, since it hands those fields
 * on to the row's interaction entity.
 */
#include "locations/location_items_init_system.hpp"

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

#include <string>

namespace game {
namespace {

// A premium item is a one-step item: once it has a level, its row shows the maximum.
void fillPremiumRow(LocationItemButton& row, int level, const core::LocationItem& next,
                    const core::Services& s) {
    // At level 0 the price and the button show and the maximum mark is hidden; from level 1 on it
    // is the other way round.
    const bool owned = level > 0;
    row.costText->object().setActive(!owned);
    row.button->object().setActive(!owned);
    row.maxLevel->setActive(owned);
    // What its one upgrade takes.
    row.costText->text = s.numberFormat.ConvertThousand(next.cost);
}

using Stages = core::ItemStages<core::LocationItem>;

void fillRegularRow(LocationItemButton& row, int level, const Stages& stages,
                    const core::GameData& data) {
    // An item not bought yet has no progress to show, so the bar stays hidden at level 0.
    row.progress->object().setActive(level > 0);
    core::ShowUpgradeStep(row, stages, level, *data.services, data.config->cashLevelMultiplyer);
}

} // namespace

void LocationItemsInitSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const core::Configuration& config = *data.config;
    const auto& slots = data.scene->locationItemsPoses;
    auto& shops = world.pool<core::ShopViewData>();

    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        engine::Object& content = *shops.get(shop).locationContent;
        // UpgradeLocationSystem later fetches a row as the child whose index is the slot id, so
        // rows must be made in slot order, with no other child before them.
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const LocationItemPos& slot = *slots[i];
            const int level = data.services->progress.locationItemsLevels[i];
            const Stages stages(slot.itemLevelConfigs, config.itemViewChangeLevel);
            const core::LocationItem& next = stages.nextRecord(level);

            const engine::Template& make =
                slot.premiumItem ? data.ui->premiumLocationTemplate : data.ui->locationTemplate;
            LocationItemButton& row = *make(content).get<LocationItemButton>();
            if (slot.premiumItem)
                fillPremiumRow(row, level, next, *data.services);
            else
                fillRegularRow(row, level, stages, data);
            showDecorationLooks(row, slot, level, data);

            // A premium item costs what its record says, while a regular item's price is worked
            // out from its level and the multiplier.
            row.cost =
                slot.premiumItem ? next.cost : stages.price(level, config.cashLevelMultiplyer);
            row.locationId = next.costLocationId;
            row.itemLevel = level;
            row.itemLevelMax = config.itemLevelMax;
            // Init copies cost, level and location id, so a field set after this call would not
            // reach the availability data.
            row.Init(world, static_cast<int>(i));
        }
    }
}

} // namespace game
