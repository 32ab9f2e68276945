/*
 * Moves each particle along the line from its start to its target, using progress t from 0 to 1. A
 * tick first removes finished or orphaned particles, then places and scales those under way, and
 * last advances their progress.
 */
#include "ui/particles_system.hpp"

#include "core/components/ui.hpp"
#include "core/game_data.hpp"

#include <algorithm>

namespace game {

void ParticlesSystem::run(ecs::Systems& systems) {
    ecs::World& world = systems.world();
    const float dt = systems.shared<core::GameData>().engine->time().deltaTime;
    auto& particles = world.pool<core::ParticleData>();
    // The coins of a tick share their target; flights do not move it.
    const engine::Object* lastTarget = nullptr;
    engine::Vec3 targetAt;
    for (ecs::Entity e : world.each<ecs::Inc<core::ParticleData>>()) {
        core::ParticleData& p = particles.get(e);
        engine::Object* particle = p.particle.get();
        engine::Object* target = p.endPos.get();
        // A particle whose object or target went away with its page has nowhere to fly.
        if (p.t >= 1 || !particle || !target) {
            if (particle) particle->scene().destroy(*particle);
            world.delEntity(e);
            continue;
        }
        // At zero or below the particle is left untouched while its progress still grows. Starting
        // at -0.1 with speed 0.2, it waits about half a second.
        if (p.t > 0) {
            if (!particle->activeSelf()) particle->setActive(true);
            const float u = std::clamp(p.t, 0.0f, 1.0f);
            const float n = p.noiseCurve.evaluate(p.t);
            particle->transform().localScale =
                p.scale * std::clamp(p.scaleCurve.evaluate(p.t), 0.0f, 1.0f);
            if (target != lastTarget) {
                lastTarget = target;
                targetAt = target->worldPosition();
            }
            // The position is worked out afresh from the start point each tick, so the noise
            // offset added below does not pile up. That offset also grows with u, which keeps the
            // departure close to the start point.
            particle->setWorldPosition(p.startPos + (targetAt - p.startPos) * u);
            const float offset = n * p.noiseValue * u;
            particle->transform().localPosition =
                particle->transform().localPosition + engine::Vec3{offset, offset, 0};
        }
        // Progress advances after the placing, so a particle that reaches 1 here is removed on the
        // next tick.
        p.t += p.speedValue * dt;
    }
}

} // namespace game
