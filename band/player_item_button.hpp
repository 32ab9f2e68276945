#pragma once
// One upgrade row of an instrument or style page. Its button posts an upgrade request; the
// upgrade systems write its labels back.

#include "core/enums.hpp"
#include "core/upgradeable_row.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class PlayerItemButton : public engine::Component, public core::UpgradeableRow {
public:
    // Style rows also carry a PointToPointParticle on this object.
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<engine::Object> maxLevel;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> itemLevelText;
    engine::Ref<engine::Text> itemLevelMaxText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> newItemText;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> nextLevelImage;
    float cost = 0;
    int itemLevel = 0;
    int itemLevelMax = 0;
    float value = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Object> holder;  // shown while cash is short
    engine::Ref<engine::Text> shortfall; // how much is missing then
    int _playerEntity = ecs::kNoEntity;
    int id = 0;
    core::menuItemType _menuType = core::menuItemType::instrum;
    bool isPremium = false;
    int interactionEntity = ecs::kNoEntity;
    ecs::World* _world = nullptr;

    void Init(ecs::World& world, int playerEntity, core::menuItemType menuType);
    void Upgrade() { PostUpgrade(1, false); }
    // An instrument or a style request, as the page says.
    void PostUpgrade(int levels, bool granted) override;
    void SetInteraction();
    int GetEntity() const { return _playerEntity; }
    core::menuItemType GetMenuType() const { return _menuType; }

    // Opening a page refreshes the availability of its rows.
    void onEnable() override {
        if (_world) SetInteraction();
    }
};

} // namespace game
