/*
 * Keeps a slot's model under itemPosition and recognises its stage by name alone: place() names
 * what it puts there and shows() compares that name.
 */
#include "locations/location_item_pos.hpp"

#include <string>

namespace game {

// Slot 2 at stage 1 gives "Decor2Stage1".
std::string LocationItemPos::modelName(int slot, int stage) {
    return "Decor" + std::to_string(slot) + "Stage" + std::to_string(stage);
}

engine::Object* LocationItemPos::model() const {
    for (engine::Object* child : itemPosition->children())
        if (!child->markedForDestruction()) return child;
    return nullptr;
}

bool LocationItemPos::shows(const std::string& name) const {
    const engine::Object* current = model();
    return current && current->name() == name;
}

engine::Object& LocationItemPos::place(const core::LocationItem& record, const std::string& name) {
    // model() passes over a destroyed child, so the new copy is found even while the old one is
    // still listed.
    if (engine::Object* old = model()) scene().destroy(*old);
    engine::Object& placed = record.model(*itemPosition);
    placed.transform().localPosition = {0, 0, 0};
    placed.setName(name);
    return placed;
}

void LocationItemPos::playBuyEffect(const core::LocationItem& record) {
    auto& fx = *fxDollarPosition->get<engine::ParticleSystem>();
    fx.sprite = record.buyFX;
    fx.play();
}

} // namespace game
