#pragma once
// Sends a burst of particles from this object to a target; ParticlesSystem flies them.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

namespace game {

class PointToPointParticle : public engine::Component {
public:
    engine::Curve noiseCurve;
    engine::Curve scaleCurve;
    engine::Vec2 noise;        // range of the sideways noise amplitude
    engine::Template particle; // one flying particle
    int count = 20;
    engine::Vec2 speed{0.1f, 0.2f}; // range of the flight speed, progress per second
    float t = 0;                    // starting progress; below 0 holds a particle back
    // The particles take this camera's rotation; none keeps them upright.
    engine::Ref<engine::Object> mainCamera;

    // Copies are made under the top of this object's tree so that they outlive the page they
    // start from.
    void Play(ecs::World& world, engine::Object& endPos);
};

} // namespace game
