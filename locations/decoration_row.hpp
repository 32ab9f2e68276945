#pragma once
// What a decoration row shows for a level, written alike when the venue page is built, after
// every upgrade and when the income changes, so that a restart reads as play did.

#include "core/game_data.hpp"

namespace game {

class LocationItemButton;
class LocationItemPos;

// The picture and name of the look the level has reached, the level itself, the next look
// while there is one, and the row's income.
void showDecorationLooks(LocationItemButton& row, const LocationItemPos& slot, int level,
                         const core::GameData& data);

// The income the decoration adds at this level, shown on every row that has one (also at its
// maximum: it still earns).
void showDecorationIncome(LocationItemButton& row, const LocationItemPos& slot, int level,
                          const core::GameData& data);

} // namespace game
