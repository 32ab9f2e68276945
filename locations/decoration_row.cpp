/*
 * Writes a decoration's level into its shop row. The looks come from the stage table, and
 * showDecorationLooks ends by calling showDecorationIncome, which can also be called alone when
 * just the income has changed.
 */
#include "locations/decoration_row.hpp"

#include "core/caption.hpp"
#include "core/item_stages.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "locations/location_item_button.hpp"
#include "locations/location_item_pos.hpp"

#include <algorithm>
#include <string>

namespace game {

void showDecorationLooks(LocationItemButton& row, const LocationItemPos& slot, int level,
                         const core::GameData& data) {
    const core::ItemStages<core::LocationItem> stages(slot.itemLevelConfigs,
                                                      data.config->itemViewChangeLevel);
    row.image->sprite = stages.picture(level);
    core::sayWords(*row.itemNameText, stages.record(stages.shownStage(level)).itemName);
    row.itemLevelText->text = std::to_string(std::clamp(level, 0, data.config->itemLevelMax));
    // The preview of the next look is hidden for premium items and once the last stage is reached.
    row.nextLevelImage->object().setActive(!slot.premiumItem && !stages.atMax(level));
    row.nextLevelImage->sprite = stages.nextRecord(level).preview;
    showDecorationIncome(row, slot, level, data);
}

void showDecorationIncome(LocationItemButton& row, const LocationItemPos& slot, int level,
                          const core::GameData& data) {
    const core::Services& s = *data.services;
    // As the cash system counts it: a premium item once, a regular one per level.
    const float base = slot.itemLevelConfigs.front().value;
    // A base of 2.5 at level 4 gives 10 for a regular item but 2.5 for a premium one. The base is
    // the first record's value, so the table must not be empty.
    const float bonus = slot.premiumItem ? base : base * static_cast<float>(level);
    const double perSec = s.Income(bonus);
    // A premium item's bonus ignores the level, so at level 0 it is hiding the panel that keeps
    // unearned income from showing.
    row.incomePanel().setActive(level > 0);
    core::say(*row.cashPerSecText, [&s, perSec] {
        return s.language.tr("+{0}/S", s.numberFormat.ConvertThousand(perSec));
    });
}

} // namespace game
