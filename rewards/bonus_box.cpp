/*
 * Creates a fresh entity with a BonusTag timer on each call; timers that already run are left
 * alone.
 */
#include "rewards/bonus_box.hpp"

#include "core/components.hpp"
#include "core/tuning.hpp"

namespace game {

void ArmBonusBox(ecs::World& world, engine::Random& random, const core::Configuration& config) {
    auto& timer = world.add<core::Timer<core::BonusTag>>(world.newEntity());
    timer.delay = static_cast<float>(random.range(config.bonusDelayMin, config.bonusDelayEnd));
    timer.component = core::BonusTag{};
}

} // namespace game
