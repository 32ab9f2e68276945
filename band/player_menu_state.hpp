#pragma once
// A member panel under the band page: element 0 of the shop's panels invites, element 1
// shows a hired member.

#include "platform/engine.hpp"

#include <string>

namespace core {
class Services;
}

namespace game {

class PlayerMenuState : public engine::Component {
public:
    engine::Ref<engine::RawImage> avatar; // the member's own camera picture
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> buttonCost; // may be absent
    engine::Ref<engine::Text> starText;   // its parent is the star badge

    void SetState(const std::string& name, bool isLocked);
    void SetState(const std::string& name, bool isLocked, float cost,
                  const core::Services& services);

private:
    void apply(const std::string& name, bool isLocked);
};

} // namespace game
