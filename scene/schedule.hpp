#pragma once
// The one place where the order of the systems is written down, the composition root that
// sees every game folder; the scene builder hands it to the entry object. The order is a
// contract: a request added by a system is seen in the same frame by every later system and
// in the next frame by every earlier one.

#include "platform/ecs.hpp"

namespace game {

void addInitSystems(ecs::Systems& systems);
void addUpdateSystems(ecs::Systems& systems);

} // namespace game
