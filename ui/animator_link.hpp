#pragma once
// Points at the animator of the model it sits on; crowd members take theirs from it.

#include "platform/engine.hpp"

namespace game {

class AnimatorLink : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
};

} // namespace game
