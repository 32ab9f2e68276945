#pragma once
// The backdrop of a venue: its room (a garage door, a bar's panelling, a club's neon, a hall's
// curtains, a stadium under the night sky), the lights over the stage, the stage itself, the
// floor in front of it and the name sign. Each room is made from the venue's look (its
// colours and props); `grandeur` (0 for the first venue, 1 for the last) adds lamps, beams and
// splendour, so that a venue added to the tuning gets a look of its own.

#include "core/tuning.hpp"
#include "platform/engine.hpp"

#include <string>

namespace game {

class Builder;

struct RoomPlan {
    std::string room; // one of core::kVenueRooms
    std::string name; // on the sign
    core::VenueLook look;
    float grandeur = 0;
};

// The room of venue `index` of `count`: the look's own, else the one its place suggests.
std::string roomOf(const core::VenueLook& look, std::size_t index, std::size_t count);

// Fills `root` (at the canvas centre) with the backdrop; the sign's label is named "Sign".
void buildRoom(const Builder& b, engine::Object& root, const RoomPlan& plan);

} // namespace game
