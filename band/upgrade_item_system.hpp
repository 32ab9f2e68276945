#pragma once
// Carries out instrument upgrade requests: payment, the row's labels, the saved level and the
// report of the first level and of every new stage.

#include "platform/ecs.hpp"

namespace game {

class UpgradeItemSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
