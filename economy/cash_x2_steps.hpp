#pragma once
// The doubled-cash steps that the rewarded-ad system runs every frame after its requests:
// the end of a doubled period, the end of a cool-down, and the countdown on the play screen's
// doubling button.

#include "platform/ecs.hpp"

namespace game {

// Length of the cool-down that follows a free doubled period, in seconds.
inline constexpr int kX2FreeCooldown = 300;

// `paidCooldown`: seconds after a watched period before the button offers the next.
void RunDoubledCashSteps(ecs::World& world, int paidCooldown = 0);

} // namespace game
