#pragma once
// Income: pays Progress::cashBySec once a second (twice that during a doubled period) while no
// song is being recorded, saves the progress from the tenth tick of a run on, and sends a coin
// from every shown crowd member to the cash label. Recomputes the rate on request.

#include "platform/ecs.hpp"

namespace game {

class CashSystem final : public ecs::IRunSystem {
public:
    explicit CashSystem(int ticks) : saveEverySec(ticks) {}
    void run(ecs::Systems& systems) override;

private:
    int saveEverySec;
    int currentSec = 0; // income ticks since start; never reset
};

} // namespace game
