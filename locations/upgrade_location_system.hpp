#pragma once
// Carries out decoration upgrades (pays the shown price unless granted by a bonus box, raises
// and saves the level, rewrites the row, reports the first level and every new stage) and
// refreshes the rows' income labels when the shop's location page opens. The models on stage
// follow later, in UpgradeLocationViewSystem.

#include "platform/ecs.hpp"

namespace game {

class UpgradeLocationSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
