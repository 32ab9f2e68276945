/*
 * Writes what a shop row shows for a level: first the picture, name and number of the stage
 * reached, then a preview and caption of the stage to come.
 */
#include "band/item_row.hpp"

#include "band/player_item_button.hpp"
#include "core/caption.hpp"

#include <string>

namespace game {

void showItemLooks(PlayerItemButton& row, const core::ItemStages<core::ItemConfig>& stages,
                   bool premium, int level) {
    const core::ItemConfig& shown = stages.record(stages.shownStage(level));
    row.image->sprite = stages.picture(level);
    core::sayWords(*row.itemNameText, shown.itemName);
    row.itemLevelText->text = std::to_string(level);

    const core::ItemConfig& next = stages.nextRecord(level);
    // A premium item stops previewing once it is at level 1; a regular one goes on until atMax.
    const bool more = premium ? level == 0 : !stages.atMax(level);
    row.nextLevelImage->object().setActive(more);
    row.nextLevelImage->sprite = next.preview;
    const core::Language* language = &core::languageOf(row.object().scene());
    const std::string name = next.itemName;
    // Stage index times stage length: next stage 2 with 10 levels per stage gives level 20.
    const int at = stages.next(level) * stages.levelsPerStage();
    if (!more)
        row.newItemText->text = "";
    else if (premium)
        core::say(*row.newItemText,
                  [language, name] { return language->tr("New {0}", language->tr(name)); });
    else
        core::say(*row.newItemText, [language, name, at] {
            return language->tr("New {0} at lvl {1}", language->tr(name), at);
        });
}

} // namespace game
