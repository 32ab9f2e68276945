#pragma once
// Routes interstitial requests: shows the interstitial at a natural break when it is allowed
// and due, and runs the request's continuation at once otherwise.

#include "platform/ecs.hpp"

namespace game {

class AdsInterstitialSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
