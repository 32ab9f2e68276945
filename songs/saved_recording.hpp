#pragma once
// A song being recorded outlives a quit: its level, how far it got and the boost's state are
// saved every frame of the recording (the store drops saves that change nothing), the price
// with the start, and the next start goes on with it. The release forgets it.

#include "platform/ecs.hpp"

#include <optional>

namespace core {
struct GameData;
struct RecordData;
} // namespace core

namespace game {

// The boost phase the recording is in; saved as this number.
enum class BoostPhase { charging = 0, boosting = 1, draining = 2 };

struct SavedRecording {
    int songLevel = 0;
    float progress = 0;
    float charge = 0;    // the boost bar
    float boostTime = 0; // seconds left of a running boost
    BoostPhase phase = BoostPhase::charging;
    int boosts = 0; // boosts used in this recording so far
};

void SaveRecording(const core::GameData& data, ecs::World& world, ecs::Entity recording);
void ForgetRecording(const core::GameData& data);
// The recording a quit interrupted, if the save holds one the tuning can play; a damaged one
// is forgotten with a line that says so.
std::optional<SavedRecording> LoadRecording(const core::GameData& data);
// Puts a loaded recording on the record view entity: it goes on from where it was at the next
// frame, without paying its price again.
void ResumeRecording(const core::GameData& data, ecs::World& world, ecs::Entity view,
                     const SavedRecording& saved);

} // namespace game
