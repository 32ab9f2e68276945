#pragma once
// Carries out invitations: pays, hires and saves the member, marks its band entry, raises the
// song level, shows the hired panel and reports the new member. The member walks on stage at
// the next AddItemTag.

#include "platform/ecs.hpp"

namespace game {

class InvitePlayerSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
