/*
 * Stores the seconds left of a doubled period or its cool-down, and rebuilds the matching timer
 * and button state at the next start. Saving reads the timers on the play view; restoring
 * subtracts the time closed and picks one of three outcomes: the period goes on, its cool-down
 * goes on, or neither is left and the button is not touched. One stored flag tells a free period
 * from a watched one, which decides the length of the cool-down.
 */
#include "economy/doubled_cash_saves.hpp"

#include "core/bounded.hpp"
#include "core/components/economy.hpp"
#include "core/game_data.hpp"
#include "core/save_keys.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "economy/away_income_system.hpp"
#include "economy/cash_x2_steps.hpp"
#include "economy/x2_cash_button.hpp"
#include "platform/save_store.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace game {
namespace {

// Rounds up, so a started second is kept: 12.1 becomes 13, and a timer already below zero becomes
// 0.
int wholeSeconds(float delay) {
    return static_cast<int>(std::ceil(std::max(delay, 0.0f)));
}

// Brings a stored value into the range from 0 to longest and logs when that changed it.
int loadSeconds(platform::SaveStore& store, const char* key, int longest) {
    const int saved = store.loadInt(key, 0);
    const int kept = std::clamp(saved, 0, longest);
    if (kept != saved)
        std::cerr << "save: \"" << key << "\" holds " << saved << " seconds, outside 0 to "
                  << longest << "; using " << kept << "\n";
    return kept;
}

// Parts of the game run without a save store or a tuning (some tests): nothing to keep then.
bool keeps(const core::GameData& data) {
    return data.store && data.config && data.services;
}

} // namespace

void SaveDoubledCash(ecs::World& world, const core::GameData& data) {
    // Until the time away is settled the save's time stays where it was, and so do these:
    // a restart before then counts the whole time closed once, not twice.
    if (!keeps(data) || data.services->progress.awayPending) return;
    // These zeros are written when no timer runs, which clears the values of an earlier save.
    int left = 0;
    int cool = 0;
    bool free = false;
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>()) {
        if (world.has<core::Timer<core::X2Data>>(e)) {
            const auto& t = world.get<core::Timer<core::X2Data>>(e);
            left = wholeSeconds(t.delay);
            free = t.component && t.component->isOnPouse;
        }
        if (world.has<core::Timer<core::X2FreeData>>(e)) {
            cool = wholeSeconds(world.get<core::Timer<core::X2FreeData>>(e).delay);
            // During a cool-down the period's own data is gone, so the button's free marker tells
            // which kind it was.
            free = world.get<core::PlayViewData>(e).x2->freeHolder->activeSelf();
        }
    }
    data.store->saveInt(core::save_key::x2Left, left);
    data.store->saveInt(core::save_key::x2CoolLeft, cool);
    data.store->saveBool(core::save_key::x2Free, free);
}

void RestoreDoubledCash(ecs::World& world, const core::GameData& data) {
    if (!keeps(data)) return;
    platform::SaveStore& store = *data.store;
    const int paidCooldown = data.config->x2CashCooldown;
    const bool free = store.loadBool(core::save_key::x2Free, false);
    const int cooldown = free ? kX2FreeCooldown : paidCooldown;
    // A clock that went backwards counts as no time passed, so it cannot lengthen a period.
    const double closed = std::max(SecondsClosed(data), 0.0);
    const int savedLeft = loadSeconds(store, core::save_key::x2Left, core::kMostSeconds);
    const int savedCool =
        loadSeconds(store, core::save_key::x2CoolLeft, std::max(kX2FreeCooldown, paidCooldown));
    // Goes negative when the period ended while closed: 40 saved and 100 closed give -60, and a
    // cool-down of 300 then has 240 left. With no period saved, a cool-down of 200 after 50 closed
    // has 150 left.
    const double left = savedLeft - closed;
    // A period that ran out while closed was followed by its whole cool-down.
    const double cool = savedLeft > 0 ? cooldown + std::min(left, 0.0) : savedCool - closed;
    for (ecs::Entity v : world.each<ecs::Inc<core::PlayViewData>>()) {
        X2CashButton& x2 = *world.get<core::PlayViewData>(v).x2;
        if (left > 0) {
            auto& timer = world.add<core::Timer<core::X2Data>>(v);
            timer.delay = static_cast<float>(left);
            // The flag travels with the period, so that its end picks the right cool-down.
            timer.component = core::X2Data{{}, free};
            // The countdown ring divides by this length. Taking the full interval keeps the ring
            // partly run down, and the larger value covers a period longer than one interval.
            x2.SetDelay(std::max(static_cast<int>(std::ceil(left)), data.config->x2CashInterval));
            x2.EnableTimer(false);
        } else if (cool > 0) {
            auto& timer = world.add<core::Timer<core::X2FreeData>>(v);
            timer.delay = static_cast<float>(cool);
            timer.component = core::X2FreeData{};
            x2.button->interactable = false;
            // Uses the whole cool-down as the ring's length, so 240 left of 300 shows 0.8 rather
            // than a full ring.
            x2.SetDelay(std::max(static_cast<int>(std::ceil(cool)), cooldown));
            x2.EnableTimer(free);
        }
    }
}

} // namespace game
