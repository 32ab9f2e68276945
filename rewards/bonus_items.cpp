/*
 * Walks the shop rows a bonus box may raise, either to count those below the top level or to list
 * those with a further look. Both go through forEachRow, which applies the premium and venue
 * filters, so the two answers cover the same rows. Their tests differ, though: a row below the top
 * level may have no look left, so the list can be empty while the count is above 0.
 */
#include "rewards/bonus_items.hpp"

#include "band/items_list.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components/band.hpp"
#include "core/components/shop.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "locations/location_item_button.hpp"
#include "locations/location_item_pos.hpp"

namespace game {
namespace {

// Visits the offerable rows for every hired regular member, the venue's rows included each
// time: onLocation(row), onItem(row, looks of the item).
template <class OnLocation, class OnItem>
void forEachRow(ecs::World& world, const core::GameData& data, OnLocation onLocation,
                OnItem onItem) {
    const int reached = data.services->progress.sceneNumber;
    for (ecs::Entity shop : world.each<ecs::Inc<core::ShopViewData>>()) {
        const core::ShopViewData& view = world.get<core::ShopViewData>(shop);
        // The venue's rows are visited inside this loop too, so without a hired regular member no
        // row is visited at all.
        for (ecs::Entity member : world.each<ecs::Inc<core::PlayerData, core::ActiveTag>,
                                             ecs::Exc<core::PremiumPlayerTag>>()) {
            const core::PlayerData& player = world.get<core::PlayerData>(member);
            for (engine::Object* child : view.locationContent->children()) {
                LocationItemButton* row = child->get<LocationItemButton>();
                // Children without the row component are skipped, as are venues numbered above the
                // progress's current scene.
                if (row && row->locationId <= reached && !row->isPremium) onLocation(*row);
            }
            const auto items = [&](const engine::Ref<engine::Object>& content,
                                   const std::vector<engine::Ref<ItemsList>>& lists) {
                // The shop content has one child per player type, in the order of the type's
                // number, and that child's node holds the member's rows.
                const auto& node =
                    *content->child(core::number(player.playerType)).get<PlayerSetNode>();
                // Only rows: the end of the tutorial parks the first style row's price label
                // beside them.
                for (engine::Object* child : node.content->children()) {
                    PlayerItemButton* row = child->get<PlayerItemButton>();
                    if (!row || row->isPremium) continue;
                    // The row's id is its index into the member's view list and is not
                    // range-checked here, so rows and lists must be kept in step.
                    onItem(*row, lists[static_cast<std::size_t>(row->id)]->itemConfigs);
                }
            };
            items(view.instrumContent, player.instrumView);
            items(view.styleContent, player.styleView);
        }
    }
}

// The entry for a row at `level` whose next look exists, with `add` the levels up to it.
bool nextLook(int level, int perLook, std::size_t looks, int& next, int& add) {
    // With 5 levels per look, level 7 gives next 2 and add 3, while level 5, already at look 1,
    // gives next 2 and add 5. With two looks, index 2 is past the end and the result is false. The
    // levels per look must not be zero.
    next = level / perLook + 1;
    add = next * perLook - level;
    return static_cast<std::size_t>(next) < looks;
}

} // namespace

// A venue row below the top level adds one for each hired member, so the result can exceed the
// number of distinct rows.
int CountUpgradeable(ecs::World& world, const core::GameData& data) {
    const int max = data.config->itemLevelMax;
    int count = 0;
    forEachRow(
        world, data, [&](const LocationItemButton& row) { count += row.itemLevel < max; },
        [&](const PlayerItemButton& row, const auto&) { count += row.itemLevel < max; });
    return count;
}

std::vector<core::BonusData> BonusCandidates(ecs::World& world, const core::GameData& data) {
    const int perLook = data.config->itemViewChangeLevel;
    const auto& slots = data.scene->locationItemsPoses;
    std::vector<core::BonusData> list;
    const auto add = [&](engine::Object& row, int level, const auto& looks) {
        int next = 0;
        int levels = 0;
        // Leaving before the entry is created keeps the list free of half-filled boxes and
        // guarantees that the look index used below is in range.
        if (!nextLook(level, perLook, looks.size(), next, levels)) return;
        core::BonusData& entry = list.emplace_back();
        entry.itemButton = &row;
        entry.addLevel = levels;
        entry.preview = looks[static_cast<std::size_t>(next)].preview;
        entry.name = looks[static_cast<std::size_t>(next)].itemName;
    };
    forEachRow(
        world, data,
        [&](LocationItemButton& row) {
            // A venue row finds its looks through the scene's slot at its own index, whereas a
            // member's row is handed them by forEachRow.
            const auto& looks = slots[static_cast<std::size_t>(row._id)]->itemLevelConfigs;
            add(row.object(), row.itemLevel, looks);
        },
        [&](PlayerItemButton& row, const auto& looks) { add(row.object(), row.itemLevel, looks); });
    return list;
}

} // namespace game
