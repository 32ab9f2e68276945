#pragma once
// Shows the banner a few seconds after start, unless the tutorial runs (it shows the banner
// itself when it ends).

#include "platform/ecs.hpp"

namespace game {

class ShowBannerSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float kDelay = 4.0f;
    void init(ecs::Systems& systems) override;
    void run(ecs::Systems& systems) override;
};

} // namespace game
