#pragma once
// Movers between two points: MoveAB swings (or runs one way and jumps back) on its own;
// ABMove places its target along a progress value given by the caller.

#include "platform/engine.hpp"

namespace game {

class MoveAB : public engine::Component {
public:
    engine::Curve curve; // maps progress to the share of the way from a to b
    bool oneWayMoving = false;
    engine::Ref<engine::Object> a, b;
    float delay = 1; // rest at b before a one-way mover jumps back
    float delayT = 0;
    float t = 0;
    float speed = 1;
    bool side = true; // moving towards b
    float offset = 0; // starting progress

    void start() override { t = offset; }
    void update() override;
    float GetTime() const { return t; }
};

class ABMove : public engine::Component {
public:
    engine::Ref<engine::Object> a, b, target;

    void Move(float progress);
};

} // namespace game
