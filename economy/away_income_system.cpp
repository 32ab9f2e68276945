/*
 * Offers income for the time the game was closed. At start, init measures that time and posts it
 * as a request; run consumes the request once the income rate can be used and opens the panel. The
 * awayPending flag links this to saving: it is cleared here only when there is nothing to offer,
 * and stays set while the panel is up.
 */
#include "economy/away_income_system.hpp"

#include "core/components/economy.hpp"
#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/welcome_back_menu.hpp"
#include "platform/clock.hpp"
#include "tutorial/tutorial_running.hpp"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Less is no earning worth a panel.
constexpr float kLeastEarnings = 1.0f;

} // namespace

double SecondsClosed(const core::GameData& data) {
    const int saved = data.services->progress.lastSavedMinute;
    if (!data.clock || saved < 0) return 0;
    // Both sides are whole minutes: at 605 seconds with a saved minute of 7, this is (10 - 7) * 60
    // = 180.
    return (std::floor(data.clock->now() / 60) - saved) * 60;
}

void AwayIncomeSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    WelcomeBackMenu& menu = *data.ui->welcomeBackMenu;
    menu.world = &world;
    menu.services = data.services;
    if (data.clock && data.services->progress.lastSavedMinute >= 0 && !TutorialRunning(data)) {
        const double away = SecondsClosed(data);
        if (away >= data.config->awayMinMinutes * 60.0) {
            world.add<core::AwayIncomeData>(world.newEntity()).seconds = static_cast<float>(away);
            return;
        }
    }
    data.services->progress.awayPending =
        false; // nothing to settle: saves keep the time from now on
}

void AwayIncomeSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const core::GameData& data = systems.shared<core::GameData>();
    const core::Configuration& config = *data.config;
    for (ecs::Entity e : world.each<ecs::Inc<core::AwayIncomeData>>()) {
        const double away = world.get<core::AwayIncomeData>(e).seconds;
        // Removed before the offer, so one absence is settled once.
        world.del<core::AwayIncomeData>(e);
        // With a cap of 2 hours, 3 hours away count as 7200 seconds; at 5 per second and a share
        // of 0.5 that earns 18000.
        const double counted = std::min(away, config.awayIncomeCapHours * 3600.0);
        const auto earned = static_cast<float>(data.services->progress.cashBySec *
                                               config.awayIncomeShare * counted);
        if (earned >= kLeastEarnings)
            data.ui->welcomeBackMenu->Show(earned, away, counted);
        else
            data.services->progress.awayPending = false;
    }
}

} // namespace game
