/*
 * Destroys the object a request names, if it still exists, then deletes the request's entity, so
 * each request is served once.
 */
#include "core/destroy_system.hpp"

#include "core/components/common.hpp"

namespace core {

void DestroySystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    auto& requests = world.pool<DestroyData>();
    for (ecs::Entity e : world.each<ecs::Inc<DestroyData>>()) {
        if (engine::Object* go = requests.get(e).go.get()) go->scene().destroy(*go);
        world.delEntity(e);
    }
}

} // namespace core
