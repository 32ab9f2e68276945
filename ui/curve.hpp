#pragma once
// A smooth line through the midpoints of a control polygon, drawn as a chain of quadratic
// Bézier pieces by the object's line renderer. (The engine's engine::Curve is the value curve
// used for animation; this is the drawn line.)

#include "platform/engine.hpp"

#include <vector>

namespace game {

class Curve : public engine::Component {
public:
    std::vector<engine::Vec3> controlPoints;
    float width = 0.2f;
    int numberOfPoints = 20; // points per piece
    engine::Ref<engine::LineRenderer> lineRenderer;

    void start() override;
    void update() override;
};

} // namespace game
