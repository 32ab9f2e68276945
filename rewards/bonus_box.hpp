#pragma once
// Arming a bonus box: it comes due a whole number of seconds later, drawn from
// [bonusDelayMin, bonusDelayEnd) of the tuning (60 to 119 for a new record).

namespace core {
struct Configuration;
}
namespace ecs {
class World;
}
namespace engine {
class Random;
}

namespace game {

void ArmBonusBox(ecs::World& world, engine::Random& random, const core::Configuration& config);

} // namespace game
