#pragma once
// Arming a bonus box: it comes due a whole number of seconds later, drawn from
// [bonusDelayMin, bonusDelayEnd) of the tuning (60 to 119 for a new record); the first box of
// a game comes `bonusFirstDelay` seconds after its start. What is left of the wait is saved, so
// a game played a few minutes at a time still sees its boxes.

namespace core {
struct Configuration;
}
namespace ecs {
class World;
}
namespace engine {
class Random;
}
namespace platform {
class SaveStore;
}

namespace game {

void ArmBonusBox(ecs::World& world, engine::Random& random, const core::Configuration& config);
void ArmFirstBonusBox(ecs::World& world, const core::Configuration& config);
// At the start of a game past its tutorial: the wait the save holds, else the first box's.
void ArmSavedBonusBox(ecs::World& world, platform::SaveStore& store,
                      const core::Configuration& config);
// The wait of the armed box, in whole seconds rounded up; 0 while no box is armed (one is
// offered or open), so that it is offered again at once after a restart.
void SaveBonusWait(ecs::World& world, platform::SaveStore& store);

} // namespace game
