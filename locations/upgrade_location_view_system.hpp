#pragma once
// Brings the stage in line with paid decoration upgrades once an AddItemTag arrives (normally
// 0.1 s after the shop closes): swaps a slot's model when its stage changed, with the buy
// effect and sound. As the last reader of AddItemTag in the frame it removes every one.

#include "platform/ecs.hpp"

namespace game {

class UpgradeLocationViewSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
