#pragma once
// The bonus box: a button shown when a box comes due, and a pop-up that first offers to open
// the box by watching a rewarded ad, then shows what it holds and lets the player take it.
// Its first child is the pop-up.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {
struct Configuration;
}

namespace game {

class BonusMenu : public engine::Component {
public:
    engine::Ref<engine::Image> preview;
    engine::Ref<engine::Object> OpenBonusPage;
    engine::Ref<engine::Object> GetBonusPage; // its first child is hidden on closing
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Button> bonusButton;
    ecs::World* world = nullptr;
    const core::Configuration* config = nullptr; // the arming delays of the boxes

    // Opens the pop-up on a new box whose content is chosen in the next systems' pass.
    void Show();
    // Asks for a rewarded ad whose reward is OpenBonus.
    void Ads();
    void OpenBonus();
    // Takes the content of the open box, then closes.
    void AddBonus();
    // Closes the pop-up and arms the next box; the open box is taken if its ad was watched,
    // else dropped.
    void Close();

private:
    void take();
    void dropUnopened();
};

// Shows its page when its object becomes active (the opening box).
class BonusAnim : public engine::Component {
public:
    engine::Ref<engine::Object> page;
    void OpenPage() { page->setActive(true); }
    void onEnable() override { OpenPage(); }
};

} // namespace game
