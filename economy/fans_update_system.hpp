#pragma once
// Refreshes the fan count, the progress bar towards the next location and the highlight of
// the location button. Leaves the refresh request for the crowd.

#include "platform/ecs.hpp"

namespace game {

class FansUpdateSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
