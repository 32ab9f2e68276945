#pragma once
// Keeps the next-location menu refreshed while it is open, carries out a confirmed move
// (pay, advance and save the location, report it, fade out) and places the current venue's
// model when a LoadLocationTag arrives: at start and about a second after a move.

#include "platform/ecs.hpp"

namespace game {

class LevelLoadSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
