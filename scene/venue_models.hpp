#pragma once
// The models the venue swaps in: one per location (placed under SceneObjects.level) and one
// per stage of every decoration slot (placed under the slot's item position). Written into
// the session's tuning as templates, which the venue systems clone.

namespace core {
struct Tuning;
}

namespace game {

void bindVenueModels(core::Tuning& tuning);

} // namespace game
