/*
 * Fills a member panel with a name, a button price and a locked or open look. Both SetState forms
 * write the price if there is a label for it, then share apply.
 */
#include "band/player_menu_state.hpp"

#include "core/caption.hpp"
#include "core/services.hpp"

namespace game {

void PlayerMenuState::SetState(const std::string& name, bool isLocked) {
    // Replaces an amount that an earlier selection may have left on the label.
    if (buttonCost) buttonCost->text = "0$";
    apply(name, isLocked);
}

void PlayerMenuState::SetState(const std::string& name, bool isLocked, float cost,
                               const core::Services& services) {
    if (buttonCost) buttonCost->text = services.numberFormat.ConvertThousand(cost);
    apply(name, isLocked);
}

void PlayerMenuState::apply(const std::string& name, bool isLocked) {
    core::sayWords(*playerName, name);
    if (isLocked) {
        avatar->color = {0, 0, 0, 0.5f};
        button->object().setActive(false);
    } else {
        avatar->color = {1, 1, 1, 1};
        if (button) button->object().setActive(true);
    }
}

} // namespace game
