#pragma once
// Arming a bonus box: it comes due a whole number of seconds later, drawn from [60, 120).

namespace ecs {
class World;
}
namespace engine {
class Random;
}

namespace game {

inline constexpr int kBonusDelayMin = 60;
inline constexpr int kBonusDelayEnd = 120; // never drawn

void ArmBonusBox(ecs::World& world, engine::Random& random);

} // namespace game
