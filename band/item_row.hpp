#pragma once
// The looks an instrument or style row shows for a level, written alike when the page is
// built and after every upgrade, so that a restart reads as play did.

#include "core/item_stages.hpp"
#include "core/tuning.hpp"

namespace game {

class PlayerItemButton;

// The picture and name of the look the level has reached, the level, and the next look with
// the level it arrives at; a premium item names its one look until it is owned.
void showItemLooks(PlayerItemButton& row, const core::ItemStages<core::ItemConfig>& stages,
                   bool premium, int level);

} // namespace game
