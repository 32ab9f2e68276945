#pragma once
// Releases a finished recording: the band stops, the results page replaces the recording page,
// the fan gain (popularity × the song's fans) starts animating, and the song is counted, saved
// and reported.

#include "platform/ecs.hpp"

namespace game {

class ReleseSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
