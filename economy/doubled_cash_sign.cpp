#include "economy/doubled_cash_sign.hpp"

#include "economy/x2_cash_button.hpp"

namespace game {

void DoubledCashSign::update() {
    // The timer also counts down a cool-down, with the button held back.
    const bool on = x2 && x2->timer->activeInHierarchy() && !x2->freeHolder->activeSelf() &&
                    x2->button->interactable;
    if (on == shown_ && sign->activeSelf() == on) return;
    shown_ = on;
    sign->setActive(on);
    rate->color = on ? doubled : normal;
}

} // namespace game
