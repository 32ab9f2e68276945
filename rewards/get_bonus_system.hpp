#pragma once
// Fills a freshly opened bonus box with one randomly chosen item (a box with nothing left to
// hold is dropped and its menu closed), and grants the content of every box taken: free levels
// through the upgrade requests, the item views refreshed half a second later.

#include "platform/ecs.hpp"

namespace game {

class GetBonusSystem final : public ecs::IRunSystem {
public:
    static constexpr float kViewDelay = 0.5f;
    void run(ecs::Systems& systems) override;
};

} // namespace game
