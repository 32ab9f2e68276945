/*
 * Makes one rotator record per propeller for RotatorSystem to turn; calling Init again would
 * register the same propellers twice.
 */
#include "ui/object_rotator.hpp"

#include "core/components/ui.hpp"

namespace game {

void Rotatable::Init(ecs::World& world) {
    _world = &world;
    for (const auto& propeller : propellers) {
        entity = world.newEntity();
        auto& rotator = world.add<core::RotatorData>(entity);
        rotator.transform = &propeller->object();
        rotator.axis = propeller->axis;
    }
}

} // namespace game
