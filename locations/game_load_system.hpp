#pragma once
// Turns the saved progress into the running world once at start: the band member entities
// with their levels and item looks, the decoration models, the music and button clicks, the
// first bonus box and the requests that put the band page and the stage in their start state.

#include "platform/ecs.hpp"

namespace game {

class GameLoadSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
