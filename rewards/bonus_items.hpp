#pragma once
// What a bonus box can raise: the shop rows of the venue's decoration items that the band has
// reached and the instrument and style rows of every hired regular member. Premium rows are
// never offered. The venue's rows are walked once per hired member, so with two members each of
// them is twice as likely to be chosen as any one member's item.

#include "core/components/rewards.hpp"

#include <vector>

namespace core {
struct GameData;
}

namespace game {

// How many rows are still below the highest level; only whether it is above 0 matters.
int CountUpgradeable(ecs::World& world, const core::GameData& data);

// One entry per row (and per hired member for the venue's rows) whose item has a further
// look: it names the row's object, the levels up to that look, its picture and name.
std::vector<core::BonusData> BonusCandidates(ecs::World& world, const core::GameData& data);

} // namespace game
