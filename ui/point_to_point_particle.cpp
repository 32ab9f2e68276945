/*
 * Spawns the copies and gives each a ParticleData record, which ParticlesSystem then advances and
 * finally removes together with the copy.
 */
#include "ui/point_to_point_particle.hpp"

#include "core/components/ui.hpp"

namespace game {

void PointToPointParticle::Play(ecs::World& world, engine::Object& endPos) {
    engine::Object* root = &object();
    while (root->parent())
        root = root->parent();
    const engine::Vec3 start = object().worldPosition();
    const float rotation = mainCamera ? mainCamera->transform().localRotation : 0.0f;
    engine::Random& random = scene().random();
    for (int i = 0; i < count; ++i) {
        engine::Object& copy = scene().instantiate(particle, *root);
        copy.setWorldPosition(start);
        copy.transform().localRotation = rotation;
        auto& p = world.add<core::ParticleData>(world.newEntity());
        p.noiseCurve = noiseCurve;
        p.scaleCurve = scaleCurve;
        p.particle = &copy;
        // Noise and speed are drawn per copy; start point and starting progress are shared, so
        // these two draws alone spread the burst out.
        p.noiseValue = random.range(noise.x, noise.y);
        p.speedValue = random.range(speed.x, speed.y);
        p.t = t;
        // The copy's own scale is kept as full size, since the flight overwrites the scale with a
        // share of it.
        p.scale = copy.transform().localScale;
        p.startPos = start;
        p.endPos = &endPos;
    }
}

} // namespace game
