#pragma once
// First of the init group: loads the saved progress, hands the world to the menus and creates
// the view entities through which the systems reach the menus' controls.

#include "platform/ecs.hpp"

namespace game {

class UIInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
