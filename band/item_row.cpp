#include "band/item_row.hpp"

#include "band/player_item_button.hpp"

#include <string>

namespace game {

void showItemLooks(PlayerItemButton& row, const core::ItemStages<core::ItemConfig>& stages,
                   bool premium, int level) {
    const core::ItemConfig& shown = stages.record(stages.shownStage(level));
    row.image->sprite = stages.picture(level);
    row.itemNameText->text = shown.itemName;
    row.itemLevelText->text = std::to_string(level);

    const core::ItemConfig& next = stages.nextRecord(level);
    const bool more = premium ? level == 0 : !stages.atMax(level);
    row.nextLevelImage->object().setActive(more);
    row.nextLevelImage->sprite = next.preview;
    if (!more)
        row.newItemText->text = "";
    else if (premium)
        row.newItemText->text = "New " + next.itemName;
    else
        row.newItemText->text = "New " + next.itemName + " at lvl " +
                                std::to_string(stages.next(level) * stages.levelsPerStage());
}

} // namespace game
