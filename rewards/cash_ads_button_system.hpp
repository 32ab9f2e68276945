#pragma once
// The cash-for-an-ad offer's cool-down: shows the time left while it runs and hides the
// timer when it ends; holds the offer while the band earns nothing.

#include "platform/ecs.hpp"

#include <string>

namespace game {

class CashAdsButtonSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

// Seconds and sixtieths of the current second, "{0:00}:{1:00}": 29.75 s shows "29:45".
std::string CashAdsTimerText(float delay);

} // namespace game
