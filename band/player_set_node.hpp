#pragma once
// One member's instrument or style page in the shop: a header and one row per item.

#include "platform/engine.hpp"

#include <vector>

namespace game {

class PlayerItemButton;

class PlayerSetNode : public engine::Component {
public:
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Image> image;
    std::vector<engine::Ref<PlayerItemButton>> items; // index = item of the member
    engine::Ref<engine::Object> content;              // parent of the rows
};

} // namespace game
