/*
 * Each frame while the tip is active, turns the player's cash into the bar's fill and the text,
 * and at the goal runs the stored action.
 */
#include "tutorial/tutor_collect_coins.hpp"

#include "core/services.hpp"
#include "tutorial/tutorial.hpp"

#include <algorithm>
#include <string>

namespace game {

void TutorCollectCoins::update() {
    if (!isActive || !tutor || !tutor->services) return;
    const core::Services& s = *tutor->services;
    // Cash of 250 fills half the bar; anything above 500 stays at 1.
    progress->value = static_cast<float>(std::clamp(s.progress.cash / kCashGoal, 0.0, 1.0));
    const std::string held = s.numberFormat.ConvertThousand(s.progress.cash);
    if (text)
        text->text =
            progress->value < 1
                ? s.language.tr("💵 Your fans pay you cash every second. Collect {0} to go "
                                "shopping: you have {1}.",
                                s.numberFormat.ConvertThousand(kCashGoal), held)
                : s.language.tr(
                      "💵 Your fans pay you cash every second. You have {0}: time to go shopping!",
                      held);
    if (progress->value >= 1) {
        // Cleared before the call, so the action runs once until the tip is enabled again.
        isActive = false;
        if (func) func();
    }
}

} // namespace game
