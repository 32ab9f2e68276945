/*
 * Starts doubled-cash periods and posts the play screen's requests. CashX2 and CashX2Free share
 * startPeriod, which puts a timer on the play view entities, while Ads and OpenLocationMenu just
 * create request entities.
 */
#include "economy/play_menu.hpp"

#include "core/bounded.hpp"
#include "core/components/economy.hpp"
#include "core/components/locations.hpp"
#include "core/components/rewards.hpp"
#include "core/tuning.hpp"
#include "economy/x2_cash_button.hpp"
#include "ui/audio_handler.hpp"

#include <algorithm>

namespace game {

void PlayMenu::Show(bool isShow) {
    object().child(0).setActive(isShow);
}

bool PlayMenu::startPeriod(bool isFree) {
    bool started = false;
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData>>()) {
        // A view whose timer still runs is skipped, so a second call neither restarts the period
        // nor raises x2Count.
        if (world->has<core::Timer<core::X2Data>>(e)) continue;
        // Each period is longer than the last, up to the longest interval there is.
        const auto delay = static_cast<int>(core::toCount(std::min(
            config->x2CashInterval + static_cast<double>(x2Count) * config->adsExtraInterval,
            static_cast<double>(core::kMostSeconds))));
        // With an interval of 60 and an extra of 30, the third start (x2Count 2) lasts 120
        // seconds.
        x2Button->SetDelay(delay);
        ++x2Count;
        auto& timer = world->add<core::Timer<core::X2Data>>(e);
        timer.delay = static_cast<float>(delay);
        timer.component = core::X2Data{{}, isFree};
        started = true;
    }
    if (started && sound) sound->PlayEffect(sound->x2Clip);
    return started;
}

void PlayMenu::CashX2() {
    startPeriod(false);
    x2Button->EnableTimer(false);
}

void PlayMenu::CashX2Free() {
    // Unlike CashX2, the button is left alone when no period started.
    if (startPeriod(true)) x2Button->EnableTimer(false);
}

void PlayMenu::Ads() {
    world->add<core::AdsRewardedData>(world->newEntity()).placementType =
        core::AdsPlacementType::x2cash;
}

void PlayMenu::OpenLocationMenu() {
    world->add<core::NextLocationMenuTag>(world->newEntity());
}

} // namespace game
