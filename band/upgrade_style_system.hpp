#pragma once
// Carries out style upgrade requests as instrument upgrades are carried out, and adds the
// style's popularity points; a paid upgrade streams particles to the popularity label.

#include "platform/ecs.hpp"

namespace game {

class UpgradeStyleSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
