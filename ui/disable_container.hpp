#pragma once
// Lets an animation event or a control close the panel this object sits in.

#include "platform/engine.hpp"

namespace game {

class DisableContainer : public engine::Component {
public:
    void DisableParent() {
        if (engine::Object* parent = object().parent()) parent->setActive(false);
    }
};

} // namespace game
