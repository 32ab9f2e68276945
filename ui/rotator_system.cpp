/*
 * Keeps objects turning through RotatorData records. Init makes a record for each marked object
 * that is active, and run turns the target of every record, including those Rotatable adds later.
 */
#include "ui/rotator_system.hpp"

#include "core/components/ui.hpp"
#include "core/game_data.hpp"
#include "ui/object_rotator.hpp"

namespace game {

void RotatorSystem::init(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    for (engine::Object* o : systems.shared<core::GameData>().engine->objects()) {
        auto* rotator = o->get<ObjectRotator>();
        // An object that is inactive now gets no record here, and init does not look again when it
        // is switched on.
        if (!rotator || !o->activeInHierarchy()) continue;
        auto& data = world.add<core::RotatorData>(world.newEntity());
        data.transform = o;
        data.axis = rotator->axis;
    }
}

void RotatorSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const float dt = systems.shared<core::GameData>().engine->time().deltaTime;
    auto& rotators = world.pool<core::RotatorData>();
    for (ecs::Entity e : world.each<ecs::Inc<core::RotatorData>>()) {
        const core::RotatorData& r = rotators.get(e);
        engine::Object* target = r.transform.get();
        if (!target) {
            // Dropping the record once its object is gone keeps dead entries from being visited
            // each frame.
            world.delEntity(e);
            continue;
        }
        // The stage is drawn flat: only the turn about the view axis can be seen.
        target->transform().localRotation += r.axis.z * dt;
    }
}

} // namespace game
