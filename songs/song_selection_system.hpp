#pragma once
// Opens the song list on request and refreshes each level's duration (shortened by the band's
// instruments) and fans (scaled by popularity).

#include "platform/ecs.hpp"

namespace game {

class SongSelectionSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
