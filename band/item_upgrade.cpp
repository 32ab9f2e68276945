/*
 * Applies one level step to an item's row and saves it, through steps the caller runs in turn. All
 * work from level_, fixed at construction as the row's level plus the added ones. pay has to
 * precede writeProgress, which overwrites the cost it charges, and store, which looks at paid_.
 * report has to precede store, which overwrites the level it compares with.
 */
#include "band/item_upgrade.hpp"

#include "band/item_row.hpp"
#include "band/items_list.hpp"
#include "band/player_item_button.hpp"
#include "core/components/shop.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/upgrade_row.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>

namespace game {

ItemUpgrade::ItemUpgrade(ecs::World& world, const core::GameData& data, core::PlayerData& player,
                         std::vector<int>& levels, int buttonId, const ItemsList& list,
                         PlayerItemButton& row, int addLevel)
    : world_(&world), data_(&data), player_(&player), levels_(&levels), buttonId_(buttonId),
      list_(&list), row_(&row), stage_(list.itemConfigs, data.config->itemViewChangeLevel),
      level_(row.itemLevel + addLevel) {}

bool ItemUpgrade::pay(bool isBonus) {
    if (!core::PayForUpgrade(*data_->services, row_->cost, isBonus)) return false;
    // Granted levels leave this false, so store does not save points for them.
    paid_ = !isBonus;
    if (paid_) data_->sound->PlayEffect(data_->sound->buyClip);
    return true;
}

void ItemUpgrade::writeProgress() {
    PlayerItemButton& r = *row_;
    const float coef = data_->config->cashLevelMultiplyer;
    core::ShowUpgradeStep(r, stage_, level_, *data_->services, coef);
    if (stage_.atMax(level_)) return;
    const float price = stage_.price(level_, coef);
    // The price lives twice: pay charges the row's, and the interaction entity holds a copy made
    // in Init. Both must change together.
    world_->get<core::PlrItemsInteractData>(r.interactionEntity).cost = price;
    r.cost = price;
    r.progress->object().setActive(true);
}

int ItemUpgrade::clamped() const {
    return std::clamp(level_, 0, data_->config->itemLevelMax);
}

void ItemUpgrade::report(const std::string& event) {
    // The stored level is still the one before this step.
    const int before = (*levels_)[static_cast<std::size_t>(buttonId_)];
    core::ReportUpgrade(*data_->analytics, event, list_->premiumItem, before, clamped(),
                        stage_.levelsPerStage(), buttonId_, config().itemName);
}

void ItemUpgrade::writeLevel() {
    PlayerItemButton& r = *row_;
    // With a maximum of 50, a row at 48 given 5 levels shows and stores 50, while the value below
    // is computed from 53.
    const int t = clamped();
    showItemLooks(r, stage_, list_->premiumItem, t);
    r.itemLevel = t;
    // The row's value follows the level before the clamp, as its price does.
    r.value = config().value * static_cast<float>(level_);
}

void ItemUpgrade::store() {
    (*levels_)[static_cast<std::size_t>(buttonId_)] = clamped();
    const core::PlayerData& p = *player_;
    data_->services->saves.SavePlayer(core::number(p.playerType), p.styleLevel, p.instrumLevel,
                                      p.isActive);
    // The price with the level: a restart must not give back the one or the other.
    if (paid_) data_->services->saves.SavePoints();
    data_->services->saves.CommitStep();
}

void ItemUpgrade::postRequests() {
    core::PostUpgradeRefreshes(*world_);
    // ItemViewSystem handles waiting requests only in a run that finds this tag.
    world_->add<core::AddItemTag>(world_->newEntity()).isShop = false;
}

} // namespace game
