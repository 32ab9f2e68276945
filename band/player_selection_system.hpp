#pragma once
// Shows the selected member's panel on the band page (invitation or hired panel, by member
// kind and state), puts every member on stage while the band page is open, and hides the
// members not hired when the shop closes.

#include "platform/ecs.hpp"

namespace game {

class PlayerSelectionSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
