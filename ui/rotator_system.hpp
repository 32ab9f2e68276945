#pragma once
// Turns every registered rotator each frame and forgets those whose object is gone.

#include "platform/ecs.hpp"

namespace game {

class RotatorSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void init(ecs::Systems& systems) override;
    void run(ecs::Systems& systems) override;
};

} // namespace game
