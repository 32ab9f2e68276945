#pragma once
// One shop row of a decoration slot. The row posts the upgrade request; UpgradeLocationSystem
// pays for it and rewrites the row's texts in place.

#include "core/upgradeable_row.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class LocationItemButton : public engine::Component, public core::UpgradeableRow {
public:
    engine::Ref<engine::Object> maxLevel;
    engine::Ref<engine::Text> lockedByLocationText;
    engine::Ref<engine::Text> shortfall; // how much cash is missing
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemLevelText;
    engine::Ref<engine::Text> itemLevelMaxText;
    // Its parent is the income label; the parent of that is the label's panel.
    engine::Ref<engine::Text> cashPerSecText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> nextLevelImage;
    float cost = 0;
    int itemLevel = 0;
    int itemLevelMax = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> holder;
    int locationId = 0;
    int _id = 0;
    int interactionEntity = ecs::kNoEntity;
    ecs::World* _world = nullptr;
    bool isPremium = false;

    // Takes the world and the slot id and registers the row for the availability pass.
    void Init(ecs::World& world, int id);
    void Upgrade() { PostUpgrade(1, false); }
    void PostUpgrade(int levels, bool granted) override;
    void SetInteraction();
    int GetID() const { return _id; }

    // A row that appears asks for a fresh availability pass (once it belongs to a world).
    void onEnable() override;

    engine::Object& incomePanel() const { return *cashPerSecText->object().parent()->parent(); }
};

} // namespace game
