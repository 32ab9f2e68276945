#pragma once
// Earnings while away. At start, when the save was last written a while ago (and no tutorial
// runs), a request holds the time away; once the income per second is known (after
// CashSystem in the first frame) the welcome-back panel offers that share of the income for
// the time away, capped, both from the tuning. A save without the time of its last save
// (older than this) shows no panel; a clock that went backwards grants nothing.

#include "platform/ecs.hpp"

namespace core {
struct GameData;
} // namespace core

namespace game {

// Seconds since the save's time in whole minutes, as the save keeps it: 0 without a clock or
// without a saved time, negative when the clock went backwards.
double SecondsClosed(const core::GameData& data);

class AwayIncomeSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void init(ecs::Systems& systems) override;
    void run(ecs::Systems& systems) override;
};

} // namespace game
