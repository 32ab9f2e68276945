#include "band/item_pages.hpp"

#include "band/item_stage.hpp"
#include "band/items_list.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/components.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"

#include <fmt/format.h>

namespace game {
namespace {

void fillRegularRow(PlayerItemButton& r, const ItemStage& s, int level, const core::Services& sv,
                    float coef) {
    r.progress->object().setActive(level > 0);
    if (!s.atMax(level)) {
        r.costText->text = sv.ConvertThousand(s.price(level, coef));
        r.newItemText->text =
            "New " + s.config(level).itemName + " at lvl " + std::to_string(s.next(level));
        r.progress->value = s.fraction(level);
        r.itemLevelMaxText->text = fmt::format("{}/{}", s.rem(level), s.cl());
        r.maxLevel->setActive(false);
    } else {
        r.costText->object().setActive(false);
        r.newItemText->text = "";
        r.progress->value = 1;
        r.itemLevelMaxText->text = fmt::format("{}/{}", s.cl(), s.cl());
        r.button->object().setActive(false);
        r.maxLevel->setActive(true);
    }
}

// A premium item has one step: granted or bought once, then it stays at its maximum.
float fillPremiumRow(PlayerItemButton& r, const ItemStage& s, int level, const core::Services& sv,
                     const std::string& suffix, float coef) {
    r.isPremium = true;
    const core::ItemConfig& c = s.config(level);
    if (level > 0) {
        const float value = s.value(level);
        r.valueText->text = sv.numberFormat.general(value) + suffix;
        r.costText->object().setActive(false);
        r.newItemText->text = "";
        r.button->object().setActive(false);
        r.maxLevel->setActive(true);
        return value;
    }
    r.valueText->text = sv.numberFormat.general(c.value) + suffix;
    // Not granted yet: it can be bought at its price.
    r.costText->text = sv.ConvertThousand(s.price(level, coef));
    r.newItemText->text = "New " + c.itemName;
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
    node->playerName->text = who.playerName;
    node->image->sprite = who.sprite;
    node->items.assign(lists.size(), {});

    for (std::size_t i = 0; i < lists.size(); ++i) {
        const int level = levels[i];
        const ItemsList& list = *lists[i];
        const ItemStage s(config.itemViewChangeLevel, list.itemConfigs);
        const core::ItemConfig& c = s.config(level);

        const engine::Template& rowTemplate = list.premiumItem ? kind.premiumRow : kind.row;
        auto* r = rowTemplate(*node->content).get<PlayerItemButton>();
        node->items[i] = r;
        float value = s.value(level);
        if (list.premiumItem)
            value = fillPremiumRow(*r, s, level, services, kind.valueSuffix,
                                   config.cashLevelMultiplyer);
        else
            fillRegularRow(*r, s, level, services, config.cashLevelMultiplyer);

        r->nextLevelImage->sprite = c.preview;
        r->itemLevelText->text = std::to_string(level);
        r->itemLevel = level;
        r->image->sprite = s.picture(level);
        r->itemNameText->text = c.itemName;
        r->value = value;
        r->cost = s.price(level, config.cashLevelMultiplyer);
        r->id = static_cast<int>(i);
        r->Init(world, member, kind.type);
    }
    return *node;
}

} // namespace game
