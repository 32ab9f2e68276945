/*
 * Both movers blend between the positions of a and b and clamp the share to 0..1, so the target
 * never leaves the line between them.
 */
#include "ui/move_ab.hpp"

#include <algorithm>

namespace game {

void MoveAB::update() {
    const float dt = scene().time().deltaTime;
    if (t <= 0) side = true;
    if (t >= 1) {
        if (oneWayMoving) {
            if (delayT < delay) {
                delayT += dt;
            } else {
                delayT = 0;
                t = 0;
            }
        } else {
            side = false;
        }
    }
    t += side ? dt * speed : -dt * speed;
    // Local positions are compared directly, so a, b and this object need a common parent space;
    // ABMove uses world positions instead.
    const engine::Vec3 from = a->transform().localPosition;
    const engine::Vec3 to = b->transform().localPosition;
    object().transform().localPosition =
        from + (to - from) * std::clamp(curve.evaluate(t), 0.0f, 1.0f);
}

void ABMove::Move(float progress) {
    const engine::Vec3 from = a->worldPosition();
    const engine::Vec3 to = b->worldPosition();
    target->setWorldPosition(from + (to - from) * std::clamp(progress, 0.0f, 1.0f));
}

} // namespace game
