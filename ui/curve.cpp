/*
 * Each update rebuilds the line renderer's points, with one Bézier piece per inner control point;
 * with fewer than three control points the old line stays.
 */
#include "ui/curve.hpp"

namespace game {

void Curve::start() {
    if (!lineRenderer) lineRenderer = object().get<engine::LineRenderer>();
}

void Curve::update() {
    const std::size_t k = controlPoints.size();
    if (!lineRenderer || k <= 2) return;
    lineRenderer->width = width;
    if (numberOfPoints <= 1) numberOfPoints = 2;
    const auto per = static_cast<std::size_t>(numberOfPoints);
    std::vector<engine::Vec3>& line = lineRenderer->points;
    // 5 control points at 20 points per piece make 3 pieces, 60 points in all.
    line.assign(per * (k - 2), {});
    for (std::size_t i = 0; i + 2 < k; ++i) {
        const engine::Vec3 m0 = (controlPoints[i] + controlPoints[i + 1]) * 0.5f;
        const engine::Vec3 c = controlPoints[i + 1];
        const engine::Vec3 m1 = (controlPoints[i + 1] + controlPoints[i + 2]) * 0.5f;
        // The last piece ends exactly on its midpoint; the others leave that to the next one.
        const float steps = static_cast<float>(i + 3 == k ? per - 1 : per);
        // With 20 points, s ends at 19/19 = 1 in the last piece and at 19/20 in the others.
        for (std::size_t j = 0; j < per; ++j) {
            const float s = static_cast<float>(j) / steps;
            line[i * per + j] = m0 * ((1 - s) * (1 - s)) + c * (2 * s * (1 - s)) + m1 * (s * s);
        }
    }
}

} // namespace game
