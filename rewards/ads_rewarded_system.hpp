#pragma once
// Routes rewarded-ad requests: shows the ad and hands its reward and closed actions to the
// adapter, or runs the closed action at once as the fallback. Then runs the doubled-cash
// steps (end of a period, end of a cool-down, the countdown) and keeps them in the save.

#include "platform/ecs.hpp"

namespace game {

class AdsRewardedSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;

private:
    bool restored_ = false; // the saved doubled cash is taken up on the first frame
};

} // namespace game
