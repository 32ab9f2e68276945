#include "tutorial/tutor_collect_coins.hpp"

#include "core/services.hpp"
#include "tutorial/tutorial.hpp"

#include <algorithm>

namespace game {

void TutorCollectCoins::update() {
    if (!isActive || !tutor || !tutor->services) return;
    progress->value = static_cast<float>(std::clamp(tutor->services->cash / kCashGoal, 0.0, 1.0));
    if (progress->value >= 1) {
        isActive = false;
        if (func) func();
    }
}

} // namespace game
