#pragma once
// Fills the crowd slots whose fan level has been reached; the crowd only grows.

#include "platform/ecs.hpp"

namespace game {

class CrowdSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
