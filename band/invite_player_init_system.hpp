#pragma once
// Sets up the band page once: names, pictures and prices of the member entries, the hired
// marks of the members restored at load, and one availability record per entry. Counts the
// restored members into the song level.

#include "platform/ecs.hpp"

namespace game {

class InvitePlayerInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
