#include "band/item_upgrade.hpp"

#include "band/items_list.hpp"
#include "band/player_item_button.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/analytics.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace game {

ItemUpgrade::ItemUpgrade(ecs::World& world, const core::GameData& data, core::PlayerData& player,
                         std::vector<int>& levels, int buttonId, const ItemsList& list,
                         PlayerItemButton& row, int addLevel)
    : world_(&world), data_(&data), player_(&player), levels_(&levels), buttonId_(buttonId),
      list_(&list), row_(&row), stage_(data.config->itemViewChangeLevel, list.itemConfigs),
      level_(row.itemLevel + addLevel) {}

bool ItemUpgrade::pay(bool isBonus) {
    if (isBonus) return true;
    core::Services& services = *data_->services;
    if (services.cash < row_->cost) return false;
    services.cash -= row_->cost;
    paid_ = true;
    data_->sound->PlayEffect(data_->sound->buyClip);
    return true;
}

void ItemUpgrade::writeProgress(bool rewriteCaption) {
    PlayerItemButton& r = *row_;
    const int cl = stage_.cl();
    if (!stage_.atMax(level_)) {
        const float price =
            core::Services::CostFormula(config().cost, level_, data_->config->cashLevelMultiplyer);
        world_->get<core::PlrItemsInteractData>(r.interactionEntity).cost = price;
        r.cost = price;
        r.costText->text = data_->services->ConvertThousand(price);
        r.progress->object().setActive(true);
        r.progress->value = stage_.fraction(level_);
        r.itemLevelMaxText->text = fmt::format("{}/{}", stage_.rem(level_), cl);
        r.maxLevel->setActive(false);
        if (rewriteCaption)
            r.newItemText->text =
                "New " + config().itemName + " at lvl " + std::to_string(stage_.next(level_));
    } else {
        r.progress->value = 1;
        r.newItemText->text = "";
        r.itemLevelMaxText->text = fmt::format("{}/{}", cl, cl);
        r.button->object().setActive(false);
        r.costText->object().setActive(false);
        r.maxLevel->setActive(true);
    }
}

int ItemUpgrade::clamped() const {
    return std::clamp(level_, 0, data_->config->itemLevelMax);
}

void ItemUpgrade::report(const std::string& event) {
    const int t = clamped();
    // The stored level is still the one before this step.
    const int before = (*levels_)[static_cast<std::size_t>(buttonId_)];
    if (list_->premiumItem || (t != 1 && stage_.stage(before) == stage_.stage(t))) return;
    data_->analytics->reportEvent(event, {{"object_id", int32_t{buttonId_}},
                                          {"object_name", config().itemName},
                                          {"object_level", int32_t{t}}});
    data_->analytics->sendEventsBuffer();
}

void ItemUpgrade::writeLevel() {
    PlayerItemButton& r = *row_;
    const int t = clamped();
    r.image->sprite = stage_.picture(level_);
    r.itemLevelText->text = std::to_string(t);
    r.itemLevel = t;
    r.nextLevelImage->sprite = config().preview;
    // The row's value follows the level before the clamp, as its price does.
    r.value = config().value * static_cast<float>(level_);
}

void ItemUpgrade::store() {
    (*levels_)[static_cast<std::size_t>(buttonId_)] = clamped();
    const core::PlayerData& p = *player_;
    data_->services->SavePlayer(core::number(p.playerType), p.styleLevel, p.instrumLevel,
                                p.isActive);
    // The price with the level: a restart must not give back the one or the other.
    if (paid_) data_->services->SavePoints();
}

void ItemUpgrade::postRequests() {
    ecs::World& world = *world_;
    world.add<core::UpdateButtonsTag>(world.newEntity());
    for (ecs::Entity view :
         world.each<ecs::Inc<core::PlayViewData>, ecs::Exc<core::UpdateCashTag>>())
        world.add<core::UpdateCashTag>(view);
    world.add<core::AddItemTag>(world.newEntity()).isShop = false;
    if (world.filter<ecs::Inc<core::ShoppingTag>>().empty())
        world.add<core::ShoppingTag>(world.newEntity());
}

} // namespace game
