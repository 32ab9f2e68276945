#pragma once
// The one place where the order of the systems is written down. The order is a contract: a
// request added by a system is seen in the same frame by every later system and in the next
// frame by every earlier one.

#include "platform/ecs.hpp"

namespace core {

void addInitSystems(ecs::Systems& systems);
void addUpdateSystems(ecs::Systems& systems);

} // namespace core
