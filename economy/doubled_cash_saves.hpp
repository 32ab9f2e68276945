#pragma once
// Keeps a doubled-cash period and its cool-down across a restart. The time the game was
// closed has passed for both, counted as the earnings while away count it; a period that ran
// out while closed goes on into its cool-down.

#include "platform/ecs.hpp"

namespace core {
struct GameData;
} // namespace core

namespace game {

void SaveDoubledCash(ecs::World& world, const core::GameData& data);
// Once, when the play screen exists and before any frame counts it down.
void RestoreDoubledCash(ecs::World& world, const core::GameData& data);

} // namespace game
