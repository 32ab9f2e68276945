#pragma once
// Applies and saves the two ad switches: "adsPart" (forced ads: interstitials and the
// banner) and "adsOther" (all ads: the adapter as a whole).

#include "platform/ecs.hpp"

namespace game {

class AdsEnableSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace game
