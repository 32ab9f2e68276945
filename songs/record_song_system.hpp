#pragma once
// Runs the recording: takes the level's cost and starts band, crowd and music on the first
// step, then adds frame time plus queued tap and boost seconds every frame, and at the end asks
// the ad flow for the release and for the results page's doubling offer.

#include "platform/ecs.hpp"

namespace game {

class RecordSongSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
