#pragma once
// Builds the style pages of the shop once: one page per regular member, in member kind
// order, with one row per item at its saved level. Premium members get no page.

#include "platform/ecs.hpp"

namespace game {

class UpgradeStyleInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
