#pragma once
// The world tour's confirm: once the band plays the last venue, the next-venue button opens
// this instead. It says which tour would start, the bonus it would bring and what starts over;
// WorldTourSystem writes its texts while it is open.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class WorldTourMenu : public engine::Component {
public:
    engine::Ref<engine::Text> tourText;  // "Tour 2"
    engine::Ref<engine::Text> bonusText; // the bonus now and after
    engine::Ref<engine::Text> resetText; // what starts over
    engine::Ref<engine::Button> goButton;
    ecs::World* world = nullptr;

    // The visible panel is the first child of the menu's object.
    void Show(bool isShow = true);
    // The confirm: asks WorldTourSystem to set out.
    void SetOut();
    // Stops the refresh first, so that the next frame does not show the panel again.
    void Close();
};

} // namespace game
