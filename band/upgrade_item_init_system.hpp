#pragma once
// Builds the instrument pages of the shop once: one page per regular member, in member kind
// order, with one row per item at its saved level. Premium members get no page.

#include "platform/ecs.hpp"

namespace game {

class UpgradeItemInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
