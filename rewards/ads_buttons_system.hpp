#pragma once
// Keeps the buttons that offer rewarded ads in step with the service: interactable once a
// rewarded ad is reported loaded.

#include "platform/ecs.hpp"

namespace game {

class AdsButtonsSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
