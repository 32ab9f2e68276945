#pragma once
// Swaps an item's look on stage after a handled upgrade, with its money effect and sound.

#include "core/game_data.hpp"

namespace game {

class ItemsList;

// Shows the one look of the stage `level` has reached (the last look past it); a premium item
// shows nothing until it is owned.
void showLookOf(ItemsList& list, int level, int itemViewChangeLevel);

// Until the last look is shown, every handled upgrade plays the effect and the sound, also
// when the look stays the same.
void showItemStage(const core::GameData& data, ItemsList& list, int level);

} // namespace game
