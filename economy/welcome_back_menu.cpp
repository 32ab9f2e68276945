/*
 * Pays out what was earned while the player was away. Show fills and opens the panel, Ads may lead
 * to Double through a callback, and Collect moves the earnings into the saved progress. Whether
 * the panel and the double button are active is itself the state that Double and Collect check, so
 * there are no separate flags.
 */
#include "economy/welcome_back_menu.hpp"

#include "core/bounded.hpp"
#include "core/caption.hpp"
#include "core/components/economy.hpp"
#include "core/components/rewards.hpp"
#include "core/services.hpp"

#include <cmath>
#include <fmt/format.h>

namespace game {

// Whole minutes, rounded down: 12000 seconds are 200 minutes, so "3 h 20 min"; 7200 give "2 h" and
// 59 give "0 min".
std::string AwayText(const core::Language& language, double seconds) {
    const auto minutes = static_cast<long>(std::floor(seconds / 60));
    if (minutes < 60) return language.tr("{0} min", minutes);
    if (minutes % 60 == 0) return language.tr("{0} h", minutes / 60);
    return language.tr("{0} h {1} min", minutes / 60, minutes % 60);
}

void WelcomeBackMenu::Show(float cash, double secondsAway, double counted) {
    earnings = cash;
    const core::Language* language = &services->language;
    core::say(*awayText, [language, secondsAway] {
        return language->tr("You were away for {0}.", AwayText(*language, secondsAway));
    });
    ShowEarnings();
    // Makes doubling available again, since an earlier Double hides the button.
    if (doubleButton) doubleButton->object().setActive(true);
    core::say(*capText, [language, counted] {
        return language->tr("Your fans pay for {0} away at most.", AwayText(*language, counted));
    });
    capText->object().setActive(counted < secondsAway);
    object().child(0).setActive(true);
}

void WelcomeBackMenu::ShowEarnings() {
    earningsText->text = "+" + services->numberFormat.ConvertThousand(earnings);
}

void WelcomeBackMenu::Ads() {
    auto& request = world->add<core::AdsRewardedData>(world->newEntity());
    request.placementType = core::AdsPlacementType::bonus;
    // The ad ends later, so the callback holds a Ref and checks it in case the menu is gone by
    // then.
    request.onAdsWatchedAction = [menu = engine::Ref<WelcomeBackMenu>(this)] {
        if (menu) menu->Double();
    };
}

void WelcomeBackMenu::Double() {
    // The hidden button marks earnings already doubled, and an ad that ends after Collect finds
    // the panel closed; both change nothing.
    if (!IsShown() || !doubleButton || !doubleButton->object().activeSelf()) return;
    earnings = static_cast<float>(core::addCash(earnings, earnings));
    doubleButton->object().setActive(false);
    ShowEarnings();
}

bool WelcomeBackMenu::IsShown() const {
    return object().child(0).activeSelf();
}

void WelcomeBackMenu::Collect() {
    // Collect closes the panel before paying, so a second press stops here and adds nothing.
    if (!IsShown()) return;
    object().child(0).setActive(false);
    services->progress.cash = core::addCash(services->progress.cash, earnings);
    services->progress.stats.cashEarned =
        core::addCash(services->progress.stats.cashEarned, earnings);
    earnings = 0;
    services->progress.awayPending = false;
    // With the earnings the time of this save is kept: a restart now finds nobody away.
    services->saves.SavePoints();
    // A view may already carry the tag from another request, so it is added only where it is
    // absent.
    for (ecs::Entity e : world->each<ecs::Inc<core::PlayViewData>>())
        if (!world->has<core::UpdateCashTag>(e)) world->add<core::UpdateCashTag>(e);
    world->add<core::UpdateButtonsTag>(world->newEntity());
}

} // namespace game
