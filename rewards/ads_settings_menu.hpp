#pragma once
// The settings panel of the play screen with the two ad switches: forced ads (interstitials
// and the banner, "adsPart") and all ads ("adsOther"). A change posts an AdsEnableData,
// which AdsEnableSystem applies and saves.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class AdsHandler;

class AdsSettingsMenu : public engine::Component {
public:
    engine::Ref<engine::Text> partText;
    engine::Ref<engine::Text> otherText;
    ecs::World* world = nullptr;
    AdsHandler* ads = nullptr;

    // The panel is the menu's first child; opening it reads the switches as applied.
    void Show();
    void Close();
    void TogglePart();
    void ToggleOther();

private:
    void Post();
    void Refresh();

    bool part_ = true;
    bool other_ = true;
};

} // namespace game
