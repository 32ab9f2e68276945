#pragma once
// The availability pass: on each UpdateButtonsTag, decides which rows of the open shop page
// and of the open song list can be used with the cash, venue and band there are now.

#include "platform/ecs.hpp"

namespace core {
struct GameData;
}

namespace game {

class UpdateButtonsSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

// The pass itself, for each UpdateButtonsTag there is; the script's `set` runs it at once so
// that a press right after finds the rows as a real change of cash would leave them.
void RefreshAvailability(ecs::World& world, const core::GameData& data);

} // namespace game
