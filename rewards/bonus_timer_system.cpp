/*
 * Reacts to the bare bonus tag of a box that has come due, either by offering the box or by arming
 * another wait, and then stores the wait.
 */
#include "rewards/bonus_timer_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "rewards/bonus_box.hpp"
#include "rewards/bonus_items.hpp"
#include "rewards/bonus_menu.hpp"
#include "tutorial/tutorial_running.hpp"
#include "ui/audio_handler.hpp"

namespace game {

void BonusTimerSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::BonusTag>>()) {
        const bool tutorial = TutorialRunning(data);
        if (!tutorial && CountUpgradeable(world, data) > 0) {
            data.sound->PlayOneShot(data.config->bonusBoxSound);
            // No new timer is added on this path: the next box is armed when the bonus menu
            // closes.
            data.ui->bonusMenu->bonusButton->object().setActive(true);
        } else {
            ArmBonusBox(world, data.engine->random(), *data.config);
        }
        // Removed on both paths, so that one due box is not handled again next frame.
        world.delEntity(e);
    }
    // The tutorial arms no box: what the save holds waits for a game past it.
    if (!TutorialRunning(data)) SaveBonusWait(world, *data.store);
}

} // namespace game
