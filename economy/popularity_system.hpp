#pragma once
// Adds popularity points on request, saves the progress and refreshes the popularity label.

#include "platform/ecs.hpp"

namespace game {

class PopularitySystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
