#pragma once
// World tours in the game: the confirm panel while it is open (the tour it would start and the
// bonus it would bring), the player's set-out at the last venue, which ends the session so that
// the next one starts the tour from its save (GameSession writes the reset), the play screen's
// tour label, and the cheer once a new tour has started.

#include "platform/ecs.hpp"

namespace game {

class WorldTourSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void init(ecs::Systems& systems) override;
    void run(ecs::Systems& systems) override;
};

} // namespace game
