#pragma once
// The cool-down of the recording's ads: once the stop or the doubled fans was watched, the
// stop button is hidden and the results page offers no doubling until the tuning's
// songAdsCooldown has passed.

#include "platform/ecs.hpp"

namespace game {

class SongAdsSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

// The cool-down runs: neither ad is offered.
bool SongAdsCooling(ecs::World& world);

} // namespace game
