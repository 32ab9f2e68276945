#pragma once
// How long a song takes to record: the band's levelled instruments take their values, in
// percent, off the song's written time. The song list shows it; the balance simulator reads it.

#include "platform/ecs.hpp"

namespace game {

// The percent by which the hired members' levelled instruments shorten every recording.
float InstrumentBonus(ecs::World& world);

// A song's written time shortened by that many percent.
float RecordingSeconds(float songTime, float instrumentBonus);

} // namespace game
