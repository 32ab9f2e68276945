/*
 * Builds one member's item page from templates: the page first, then a row per item list. Lists,
 * levels and the node's items share one index, which also becomes the row's id. Regular and
 * premium rows are filled differently, then both get their looks, numbers and Init in the same
 * way.
 */
#include "band/item_pages.hpp"

#include "band/item_row.hpp"
#include "band/items_list.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/caption.hpp"
#include "core/components/band.hpp"
#include "core/game_data.hpp"
#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/upgrade_row.hpp"

namespace game {
namespace {

using Stages = core::ItemStages<core::ItemConfig>;

// At level 0 there is no progress to show, so its object is hidden.
void fillRegularRow(PlayerItemButton& r, const Stages& s, int level, const core::Services& sv,
                    float coef) {
    r.progress->object().setActive(level > 0);
    core::ShowUpgradeStep(r, s, level, sv, coef);
}

// A premium item has one step: granted or bought once, then it stays at its maximum.
float fillPremiumRow(PlayerItemButton& r, const Stages& s, int level, const core::Services& sv,
                     const std::string& suffix, float coef) {
    r.isPremium = true;
    // Used for the item not yet owned: at level 0 the row shows the value of the record it would
    // get, not the value of the present level.
    const core::ItemConfig& c = s.nextRecord(level);
    if (level > 0) {
        const float value = s.value(level);
        // The text is handed over as a function. It holds its own copies of the value and suffix
        // but refers to the services, which must outlive it.
        core::say(*r.valueText, [&sv, value, suffix] {
            return sv.numberFormat.general(value) + sv.language.tr(suffix);
        });
        r.costText->object().setActive(false);
        r.button->object().setActive(false);
        r.maxLevel->setActive(true);
        return value;
    }
    core::say(*r.valueText, [&sv, value = c.value, suffix] {
        return sv.numberFormat.general(value) + sv.language.tr(suffix);
    });
    // Not granted yet: it can be bought at its price.
    r.costText->text = sv.numberFormat.ConvertThousand(s.price(level, coef));
    r.maxLevel->setActive(false);
    return c.value;
}

} // namespace

PlayerSetNode& buildItemPage(ecs::World& world, const core::GameData& data, ecs::Entity member,
                             engine::Object& content,
                             const std::vector<engine::Ref<ItemsList>>& lists,
                             const std::vector<int>& levels, const ItemPageKind& kind) {
    const core::Configuration& config = *data.config;
    const core::Services& services = *data.services;
    const auto& player = world.get<core::PlayerData>(member);
    const core::PlayerConfig& who =
        config.players[static_cast<std::size_t>(core::number(player.playerType))];

    auto* node = kind.page(content).get<PlayerSetNode>();
    core::sayWords(*node->playerName, who.playerName);
    node->image->sprite = who.sprite;
    // Sized before the loop, because rows are stored by index and not appended.
    node->items.assign(lists.size(), {});

    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The caller must pass at least as many levels as lists; the index is not checked.
        const int level = levels[i];
        const ItemsList& list = *lists[i];
        const Stages s(list.itemConfigs, config.itemViewChangeLevel);

        const engine::Template& rowTemplate = list.premiumItem ? kind.premiumRow : kind.row;
        auto* r = rowTemplate(*node->content).get<PlayerItemButton>();
        node->items[i] = r;
        // The regular row's value. A premium row replaces it with what fillPremiumRow returns, so
        // that r->value matches the number on display.
        float value = s.value(level);
        if (list.premiumItem)
            value = fillPremiumRow(*r, s, level, services, kind.valueSuffix,
                                   config.cashLevelMultiplyer);
        else
            fillRegularRow(*r, s, level, services, config.cashLevelMultiplyer);

        showItemLooks(*r, s, list.premiumItem, level);
        r->itemLevel = level;
        r->value = value;
        r->cost = s.price(level, config.cashLevelMultiplyer);
        r->id = static_cast<int>(i);
        // Comes last, so Init finds the row's level, value, cost and id already set.
        r->Init(world, member, kind.type);
    }
    return *node;
}

} // namespace game
