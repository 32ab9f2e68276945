#pragma once
// One decoration slot of the venue.

#include "core/tuning.hpp"
#include "platform/engine.hpp"

#include <string>
#include <vector>

namespace game {

class LocationItemPos : public engine::Component {
public:
    engine::Ref<engine::Object> itemPosition;         // parent of the item's model
    engine::Ref<engine::Object> fxDollarPosition;     // where the buy effect plays
    std::vector<core::LocationItem> itemLevelConfigs; // one record per visual stage
    bool premiumItem = false;

    // The name a stage's model template gives its copies; models are told apart by it.
    static std::string modelName(int slot, int stage);
    // The placed model, skipping one already destroyed this frame; null when the slot is empty.
    engine::Object* model() const;
    bool shows(const std::string& name) const;
    // Replaces the model by a copy of the record's, at the slot's origin, named `name`.
    engine::Object& place(const core::LocationItem& record, const std::string& name);
    // Plays the slot's buy effect with the record's particles.
    void playBuyEffect(const core::LocationItem& record);
};

} // namespace game
