#include "tutorial/tutor_collect_coins.hpp"

#include "core/services.hpp"
#include "tutorial/tutorial.hpp"

#include <algorithm>
#include <string>

namespace game {

void TutorCollectCoins::update() {
    if (!isActive || !tutor || !tutor->services) return;
    const core::Services& s = *tutor->services;
    progress->value = static_cast<float>(std::clamp(s.progress.cash / kCashGoal, 0.0, 1.0));
    const std::string held = s.numberFormat.ConvertThousand(s.progress.cash);
    if (text)
        text->text = progress->value < 1 ? "💵 Your fans pay you cash every second. Collect " +
                                               s.numberFormat.ConvertThousand(kCashGoal) +
                                               " to go shopping: you have " + held + "."
                                         : "💵 Your fans pay you cash every second. You have " +
                                               held + ": time to go shopping!";
    if (progress->value >= 1) {
        isActive = false;
        if (func) func();
    }
}

} // namespace game
