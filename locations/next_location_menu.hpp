#pragma once
// The next-location menu: shows what the next venue costs and forwards the player's confirm
// and close into the world. Its visible panel is the first child of its object; the texts and
// the confirm button are written by LevelLoadSystem while the menu is open.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class NextLocationMenu : public engine::Component {
public:
    engine::Ref<engine::Image> currentLocationImage;
    engine::Ref<engine::Text> currentLocationName;
    engine::Ref<engine::Image> nextLocationImage;
    engine::Ref<engine::Text> nextLocationName;
    engine::Ref<engine::Text> buttonLocationName;
    engine::Ref<engine::Button> GetButton;
    // Its parent holds two icons: child 0 for missing fans, child 1 for missing cash; that
    // row's parent, with its caption, shows only while something is missing.
    engine::Ref<engine::Text> fansCostText;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Image> costIcon;      // shown with the price: a free move shows none
    engine::Ref<engine::Text> fansNeededText; // the fans the next venue asks for
    ecs::World* world = nullptr;

    void Show(bool isShow = true);
    // The confirm: asks LevelLoadSystem to move on.
    void LoadNext();
    // Stops the refresh first, so that the next frame does not show the panel again.
    void Close();
};

} // namespace game
