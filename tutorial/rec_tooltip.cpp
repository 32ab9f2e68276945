#include "tutorial/rec_tooltip.hpp"

#include "tutorial/tutorial.hpp"

namespace game {

void recTooltip::update() {
    // Space is the keyboard's tap, as it is for the boost.
    const bool tapped = scene().pointer().up || scene().keys().pressed(engine::Key::space);
    if (tapped && _isActive) {
        _isActive = false;
        hand->setActive(false);
        tutor->ClickInRec();
    }
    if (progress->value >= 0.99f) object().setActive(false);
    if (Booster->value >= 1) popUp->setActive(false);
}

} // namespace game
