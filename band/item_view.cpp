/*
 * Switches an item's views so that at most one is active, and after an upgrade adds the effect and
 * sound. An item without views gets neither.
 */
#include "band/item_view.hpp"

#include "band/items_list.hpp"
#include "core/item_stages.hpp"
#include "core/tuning.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>

namespace game {

void showLookOf(ItemsList& list, int level, int itemViewChangeLevel) {
    auto& views = list.itemsViews;
    if (views.empty()) return;
    const bool owned = level >= 1 || !list.premiumItem;
    const core::ItemStages stages(list.itemConfigs, itemViewChangeLevel);
    // Stages beyond the list keep the last view: stage 4 with three views gives index 2.
    const auto shown = static_cast<std::size_t>(
        std::min(stages.shownStage(level), static_cast<int>(views.size()) - 1));
    for (std::size_t j = 0; j < views.size(); ++j)
        views[j]->setActive(owned && j == shown);
}

void showItemStage(const core::GameData& data, ItemsList& list, int level) {
    auto& views = list.itemsViews;
    // Tested before the switch, so the upgrade that first brings up the last look still plays the
    // effect.
    if (views.empty() || views.back()->activeSelf()) return;
    showLookOf(list, level, data.config->itemViewChangeLevel);
    list.dollarFX->play();
    data.sound->PlayOneShot(data.config->viewUpdateSound);
}

} // namespace game
