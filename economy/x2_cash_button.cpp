/*
 * Swaps the press button for the countdown and back; DisableTimer hides the free holder whichever
 * kind of period ran.
 */
#include "economy/x2_cash_button.hpp"

namespace game {

void X2CashButton::EnableTimer(bool isAdsDisabled, int /*nextDelay*/) {
    button->object().setActive(false);
    timer->setActive(true);
    if (isAdsDisabled) freeHolder->setActive(true);
}

void X2CashButton::DisableTimer() {
    button->object().setActive(true);
    timer->setActive(false);
    freeHolder->setActive(false);
}

} // namespace game
