#include "rewards/bonus_box.hpp"

#include "core/components.hpp"

namespace game {

void ArmBonusBox(ecs::World& world, engine::Random& random) {
    auto& timer = world.add<core::Timer<core::BonusTag>>(world.newEntity());
    timer.delay = static_cast<float>(random.range(kBonusDelayMin, kBonusDelayEnd));
    timer.component = core::BonusTag{};
}

} // namespace game
