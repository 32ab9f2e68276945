/*
 * Drives the cool-down display from two kinds of entity: a running timer supplies the text, and a
 * bare tag hides the timer display.
 */
#include "rewards/cash_ads_button_system.hpp"

#include "core/components/rewards.hpp"
#include "core/game_data.hpp"
#include "core/ui_objects.hpp"
#include "rewards/cash_ads_menu.hpp"

#include <fmt/format.h>

namespace game {

std::string CashAdsTimerText(float delay) {
    const int seconds = static_cast<int>(delay);
    // The fraction is scaled by 60, so 5.5 seconds gives 30 and the text 05:30. Whole seconds are
    // not split into minutes: 90.5 shows 90:30.
    const int sixtieths =
        static_cast<int>((delay - static_cast<float>(seconds)) / 1000.0f * 60000.0f);
    return fmt::format("{:02}:{:02}", seconds, sixtieths);
}

void CashAdsButtonSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    CashAdsMenu& menu = *systems.shared<core::GameData>().ui->cashAdsMenu;
    auto& timers = world.pool<core::Timer<core::CashAdsTag>>();
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<core::CashAdsTag>>>())
        menu.cashAdsTimer->text = CashAdsTimerText(timers.get(e).delay);
    for (ecs::Entity e : world.each<ecs::Inc<core::CashAdsTag>>()) {
        // The tag is used up here, so the display is hidden once per tag.
        world.delEntity(e);
        menu.ShowAdsTimer(false);
    }
    menu.HoldWithoutIncome();
}

} // namespace game
