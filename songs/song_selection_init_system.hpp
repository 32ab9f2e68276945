#pragma once
// Builds the song list once at start: one level button per song, with its availability row.

#include "platform/ecs.hpp"

namespace game {

class SongSelectionInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
