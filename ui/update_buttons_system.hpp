#pragma once
// The availability pass: on each UpdateButtonsTag, decides which rows of the open shop page
// and of the open song list can be used with the cash, venue and band there are now.

#include "platform/ecs.hpp"

namespace game {

class UpdateButtonsSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
