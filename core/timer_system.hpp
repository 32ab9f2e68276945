#pragma once
// Counts down every Timer<T> and, once its delay has run out, puts the wrapped request on the
// timer's own entity. Countdown and release happen in different passes.

#include "core/components/common.hpp"
#include "core/game_data.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace core {

template <class T> class TimerSystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override {
        ecs::World& world = systems.world();
        const float dt = systems.shared<GameData>().engine->time().deltaTime;
        auto& timers = world.pool<Timer<T>>();
        auto& requests = world.pool<T>();
        for (ecs::Entity e : world.each<ecs::Inc<Timer<T>>>()) {
            Timer<T>& timer = timers.get(e);
            if (timer.delay > 0) {
                timer.delay -= dt;
                continue;
            }
            // Requests do not stack: an entity that already carries one keeps it.
            if (timer.component && !requests.has(e)) requests.add(e) = *timer.component;
            timers.del(e);
        }
    }
};

} // namespace core
