#pragma once
// Shows the new stage look of upgraded instrument items once an AddItemTag is present.

#include "platform/ecs.hpp"

namespace game {

class UpgradeItemViewSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
