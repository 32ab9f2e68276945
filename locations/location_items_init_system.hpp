#pragma once
// Builds the shop's decoration rows once at start, one per slot of the venue, from the regular
// or the premium row template, and registers each row for the availability pass.

#include "platform/ecs.hpp"

namespace game {

class LocationItemsInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
