/*
 * Polls the pointer and both bars each frame; disabling the hint re-arms the release check through
 * onDisable.
 */
#include "tutorial/rec_tooltip.hpp"

#include "tutorial/tutorial.hpp"

namespace game {

void recTooltip::update() {
    if (scene().pointer().up && _isActive) {
        _isActive = false;
        hand->setActive(false);
        tutor->ClickInRec();
    }
    if (progress->value >= 0.99f) object().setActive(false);
    if (Booster->value >= 1) popUp->setActive(false);
}

} // namespace game
