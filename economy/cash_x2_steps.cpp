#include "economy/cash_x2_steps.hpp"

#include "core/components/economy.hpp"
#include "core/number_format.hpp"
#include "economy/x2_cash_button.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace game {
namespace {

// A period's end; `paidCooldown` 0 offers the next watched period at once. The end of a
// cool-down comes back here as a paid period's end with no cool-down.
void endPeriods(ecs::World& world, int paidCooldown) {
    for (ecs::Entity e : world.each<ecs::Inc<core::X2Data>>()) {
        const core::X2Data ended = world.get<core::X2Data>(e);
        const int cooldown = ended.isOnPouse ? kX2FreeCooldown : ended.cooled ? 0 : paidCooldown;
        for (ecs::Entity v : world.each<ecs::Inc<core::PlayViewData>>()) {
            X2CashButton& x2 = *world.get<core::PlayViewData>(v).x2;
            if (cooldown == 0) {
                x2.button->interactable = true;
                x2.DisableTimer();
                continue;
            }
            x2.button->interactable = false;
            x2.SetDelay(cooldown);
            if (!world.has<core::Timer<core::X2FreeData>>(v)) {
                auto& timer = world.add<core::Timer<core::X2FreeData>>(v);
                timer.delay = static_cast<float>(cooldown);
                timer.component = core::X2FreeData{};
            }
            x2.EnableTimer(ended.isOnPouse);
        }
        world.del<core::X2Data>(e);
    }
}

// The end of a cool-down is handled as the end of a paid period on the next frame.
void endCooldowns(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::X2FreeData>>()) {
        world.del<core::X2FreeData>(e);
        if (!world.has<core::X2Data>(e)) world.add<core::X2Data>(e) = core::X2Data{{}, false, true};
    }
}

void showCountdown(ecs::World& world, float delay) {
    const int remaining = static_cast<int>(delay);
    for (ecs::Entity v : world.each<ecs::Inc<core::PlayViewData>>()) {
        X2CashButton& x2 = *world.get<core::PlayViewData>(v).x2;
        x2.timerText->text = core::Countdown(delay);
        const int length = x2.GetDelay();
        const float share =
            length > 0 ? static_cast<float>(remaining) / static_cast<float>(length) : 0.0f;
        x2.timerCircle->fillAmount = std::clamp(share, 0.0f, 1.0f);
    }
}

template <class T> void showCountdowns(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::Timer<T>>>())
        showCountdown(world, world.get<core::Timer<T>>(e).delay);
}

} // namespace

void RunDoubledCashSteps(ecs::World& world, int paidCooldown) {
    endPeriods(world, paidCooldown);
    endCooldowns(world);
    showCountdowns<core::X2Data>(world);
    showCountdowns<core::X2FreeData>(world);
}

} // namespace game
