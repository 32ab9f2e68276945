/*
 * Holds the wait for the next bonus box as a timer entity and carries it across restarts through
 * the save. The arming functions differ in how they choose the seconds and share arm, which adds a
 * timer without looking for an existing one, so calling two of them leaves two timers running.
 */
#include "rewards/bonus_box.hpp"

#include "core/components/rewards.hpp"
#include "core/save_keys.hpp"
#include "core/tuning.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace game {
namespace {

void arm(ecs::World& world, int seconds) {
    auto& timer = world.add<core::Timer<core::BonusTag>>(world.newEntity());
    timer.delay = static_cast<float>(seconds);
    timer.component = core::BonusTag{};
}

} // namespace

void ArmBonusBox(ecs::World& world, engine::Random& random, const core::Configuration& config) {
    arm(world, random.range(config.bonusDelayMin, config.bonusDelayEnd));
}

void ArmFirstBonusBox(ecs::World& world, const core::Configuration& config) {
    arm(world, config.bonusFirstDelay);
}

void ArmSavedBonusBox(ecs::World& world, platform::SaveStore& store,
                      const core::Configuration& config) {
    constexpr int kNone = -1;
    const int saved = store.loadInt(core::save_key::bonusIn, kNone);
    if (saved == kNone) return ArmFirstBonusBox(world, config);
    // Never longer than any wait the tuning draws, nor shorter than none.
    const int longest = std::max(config.bonusFirstDelay, config.bonusDelayEnd - 1);
    // With a first delay of 30 and a draw end of 120 the longest wait is 119, so a saved 500
    // becomes 119 and a saved -5 becomes 0.
    const int wait = std::clamp(saved, 0, longest);
    if (wait != saved)
        std::cerr << "save: \"" << core::save_key::bonusIn << "\" holds " << saved
                  << " seconds, outside 0 to " << longest << "; using " << wait << "\n";
    arm(world, wait);
}

void SaveBonusWait(ecs::World& world, platform::SaveStore& store) {
    float wait = 0;
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<core::BonusTag>>>())
        wait = world.get<core::Timer<core::BonusTag>>(e).delay;
    // Rounding up stores a remaining 0.2 seconds as 1, distinct from the 0 of no armed box; a
    // timer already below zero is stored as 0.
    store.saveInt(core::save_key::bonusIn, static_cast<int>(std::ceil(std::max(wait, 0.0f))));
}

} // namespace game
