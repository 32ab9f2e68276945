#pragma once
// One item of a band member on stage (an instrument or a piece of style): one look per visual
// stage, of which exactly one is shown once the item is owned.

#include "core/tuning.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace game {

class ItemsList : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> itemsViews; // one look per stage
    std::vector<core::ItemConfig> itemConfigs;           // one record per stage; 0 starts
    engine::Ref<engine::ParticleSystem> dollarFX;        // played when the item is upgraded
    bool premiumItem = false;                            // a one-step item
};

} // namespace game
