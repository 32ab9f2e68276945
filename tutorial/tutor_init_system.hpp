#pragma once
// Decides at start whether the first-run tutorial runs, and where: from the hello page, or
// at the saved checkpoint. Without a tutorial the first interstitial cool-down starts now.

#include "platform/ecs.hpp"

namespace game {

class TutorInitSystem final : public ecs::IInitSystem {
public:
    static constexpr float kHelloFade = 1.0f;
    void init(ecs::Systems& systems) override;
};

} // namespace game
