#pragma once
// One place in the audience; a crowd member is placed in it once the fans reach its level.

#include "platform/engine.hpp"

namespace game {

class CrowdBody : public engine::Component {
public:
    engine::Template model;             // the crowd member placed in the slot
    engine::Ref<engine::Animator> anim; // the placed member's animator, empty until placed

    // Places a member once; a placed member is never removed.
    void Show(bool isShow);
    void PlayIdle();
    void PlayDance();
};

} // namespace game
