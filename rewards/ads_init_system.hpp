#pragma once
// Last of the init group: copies the ad intervals from the configuration into the adapter,
// starts it, gives the cash-for-an-ad panel its cool-down length and the settings panel the
// world and the adapter.

#include "platform/ecs.hpp"

namespace game {

class AdsInitSystem final : public ecs::IInitSystem {
public:
    void init(ecs::Systems& systems) override;
};

} // namespace game
