/*
 * Offers cash for a rewarded ad and blocks the offer while it would pay nothing. Ads posts the
 * request, its reward calls Add, and Add pays, saves and starts the cool-down. The label, the
 * payout and the hold all take their amount from Offer, so they follow the same formula.
 */
#include "rewards/cash_ads_menu.hpp"

#include "core/bounded.hpp"
#include "core/caption.hpp"
#include "core/components/rewards.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "ui/audio_handler.hpp"

namespace game {

void CashAdsButton::onEnable() {
    auto* menu = object().getInParents<CashAdsMenu>();
    // Before start-up the menu has no progress to read; the panel opens later.
    if (!menu || !menu->services || !multText) return;
    multText->text = menu->services->numberFormat.ConvertThousand(menu->Offer());
}

// Computed from the current income at each call: 12.5 per second with a mult of 60 gives 750. If
// income changes while the ad plays, the payout follows it and can differ from the label.
double CashAdsMenu::Offer() const {
    return services->progress.cashBySec * cashAdsButton->mult;
}

void CashAdsMenu::Show(bool isShow) {
    object().child(0).setActive(isShow);
}

void CashAdsMenu::Ads() {
    auto& request = world->add<core::AdsRewardedData>(world->newEntity());
    request.placementType = core::AdsPlacementType::bonus;
    request.onAdsWatchedAction = [menu = engine::Ref<CashAdsMenu>(this)] {
        // The reward arrives later, so the menu reference is checked again before it is used.
        if (menu) menu->Add();
    };
}

void CashAdsMenu::Add() {
    services->progress.cash = core::addCash(services->progress.cash, Offer());
    services->progress.stats.cashEarned =
        core::addCash(services->progress.stats.cashEarned, Offer());
    // Watched for: a restart must not take it back.
    services->saves.SavePoints();
    if (sound) sound->PlayEffect(sound->freeCashClip);
    ShowAdsTimer(true);
    auto& timer = world->add<core::Timer<core::CashAdsTag>>(world->newEntity());
    timer.delay = static_cast<float>(config->perSecAdsInterval);
    timer.component = core::CashAdsTag{};
}

void CashAdsMenu::HoldWithoutIncome() {
    if (!services || !cashAdsButton) return;
    auto* watch = cashAdsButton->object().get<engine::Button>();
    if (!watch) return;
    const bool nothing = Offer() <= 0;
    if (nothing) {
        // Remembers whether the button was pressable at any time during the hold, since the next
        // line turns it off. If it was on in the first held frame and off in the second, the flag
        // stays true and the button comes back on once there is income.
        readyWhileHeld_ = readyWhileHeld_ || watch->interactable;
        watch->interactable = false;
    } else if (held_) {
        watch->interactable = readyWhileHeld_;
        readyWhileHeld_ = false;
    }
    // The hint is rewritten just when the hold starts or ends, not every frame; with income from
    // the start it keeps its initial text.
    if (nothing != held_ && hint) {
        core::say(*hint, [s = services, nothing] {
            if (nothing) return s->language.tr("Release a song to earn an income first");
            return s->language.tr("Watch a short video for");
        });
    }
    held_ = nothing;
}

void CashAdsMenu::ShowAdsTimer(bool isShow) {
    cashAdsTimer->object().parent()->parent()->setActive(isShow);
}

} // namespace game
