#pragma once
// On a NumberStyleChangedData, writes anew every shown number that is not refreshed by a
// request of its own: the prices of the band, item, decoration and song rows. A text is
// changed only where it shows its amount in the style before (a row at its maximum, or one
// that says something else, keeps its words). The play screen's counters and the venue page's
// income labels follow through their own refresh requests, posted here.

#include "platform/ecs.hpp"

namespace game {

class NumberTextsSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
