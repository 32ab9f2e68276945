#pragma once
// Spinning props. An ObjectRotator marks an object that turns by `axis` degrees a second;
// RotatorSystem picks up the active ones at start, and a Rotatable registers its propellers
// when its model is placed later.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <vector>

namespace game {

class ObjectRotator : public engine::Component {
public:
    engine::Vec3 axis{1, 0, 0};
};

class Rotatable : public engine::Component {
public:
    ecs::World* _world = nullptr;
    int entity = ecs::kNoEntity; // the last rotator entity made
    std::vector<engine::Ref<ObjectRotator>> propellers;

    void Init(ecs::World& world);
};

} // namespace game
