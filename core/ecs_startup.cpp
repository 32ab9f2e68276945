/*
 * Builds the world and four system groups around one shared GameData, passes the frame calls on to
 * the groups and takes everything down again. The context is filled first, since each group gets a
 * pointer to it; the groups are initialised only when all four exist.
 */
#include "core/ecs_startup.hpp"

#include "core/ui_objects.hpp"

#include <cassert>

namespace core {

EcsStartup::~EcsStartup() {
    shutdown();
}

void EcsStartup::start() {
    ecsWorld = std::make_unique<ecs::World>();

    data_.config = m_config;
    data_.camController = _camera;
    data_.ui = _ui;
    data_.scene = _scene;
    data_.services = services;
    data_.store = store;
    data_.analytics = analytics;
    data_.tuning = tuning;
    data_.clock = clock;
    data_.engine = &scene();

    // The menu root is active before any system exists.
    if (_ui) _ui->object().setActive(true);

    data_.ads = _ads;
    data_.sound = _audioHandler;

    initSystems = std::make_unique<ecs::Systems>(*ecsWorld, &data_);
    assert(schedule.addInitSystems && schedule.addUpdateSystems);
    schedule.addInitSystems(*initSystems);
    updateSystems = std::make_unique<ecs::Systems>(*ecsWorld, &data_);
    schedule.addUpdateSystems(*updateSystems);
    lateUpdateSystems = std::make_unique<ecs::Systems>(*ecsWorld, &data_);
    fixedUpdateSystems = std::make_unique<ecs::Systems>(*ecsWorld, &data_);

    // The init group goes first, so what its systems put in the world is there when the update
    // systems initialise.
    initSystems->init();
    updateSystems->init();
    lateUpdateSystems->init();
    fixedUpdateSystems->init();
}

void EcsStartup::update() {
    // No group exists before start() or after shutdown(), and the frame call then does nothing.
    if (updateSystems) updateSystems->run();
}

void EcsStartup::lateUpdate() {
    if (lateUpdateSystems) lateUpdateSystems->run();
}

void EcsStartup::shutdown() {
    if (!ecsWorld) return;
    assert(initSystems && updateSystems && lateUpdateSystems && fixedUpdateSystems);
    // Each group is destroyed while the world and the other groups still exist; the world goes
    // last because the groups were built on it.
    initSystems->destroy();
    updateSystems->destroy();
    lateUpdateSystems->destroy();
    fixedUpdateSystems->destroy();
    initSystems.reset();
    updateSystems.reset();
    lateUpdateSystems.reset();
    fixedUpdateSystems.reset();
    ecsWorld.reset();
}

} // namespace core
