#pragma once
// A bonus box that came due is offered when something can still be upgraded and no tutorial
// runs: a sound and the bonus button. Otherwise the next box is armed at once.

#include "platform/ecs.hpp"

namespace game {

class BonusTimerSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
