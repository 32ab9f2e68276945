#pragma once
// Flies every particle from its start to its (possibly moving) target and removes it on
// arrival.

#include "platform/ecs.hpp"

namespace game {

class ParticlesSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
