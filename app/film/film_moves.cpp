#include "app/film/film_moves.hpp"

#include "core/enums.hpp"
#include "scene/motion_clips.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace app {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr double kSwell = 0.25; // seconds to rise and to settle
// A clip by this name marks a scene whose clips carry the film's moves.
constexpr const char* kLaidOver = "FilmMoves";

float wave(double x) {
    return static_cast<float>(std::sin(x * kPi));
}

float hop(double x) {
    return std::abs(wave(x));
}

using Extra =
    std::function<engine::Pose(engine::Pose, const engine::MotionInput&, const FilmMoves&)>;

void wrap(engine::MotionLibrary& clips, const std::string& name,
          const std::shared_ptr<const FilmMoves>& moves, const Extra& extra) {
    const engine::MotionClip* found = clips.find(name);
    if (!found) return;
    engine::MotionClip own = *found;
    clips.add(name, [own, moves, extra](const engine::MotionInput& in) {
        return extra(own(in), in, *moves);
    });
}

// Fans leap on every half beat for `crowd jump`, and bounce wildly out of step for `crowd
// cheer`.
engine::Pose fan(engine::Pose p, const engine::MotionInput& in, const FilmMoves& m) {
    const float jump = m.crowdJump.strength(in.time);
    const float cheer = m.crowdCheer.strength(in.time);
    p.offset.y -= 22 * jump * hop(in.beat * 2 + in.phase);
    p.offset.y -= 15 * cheer * hop((in.time - m.crowdCheer.from) * 3.4 + in.phase);
    p.rotation += 5 * cheer * wave(in.time * 2.5 + in.phase * 6);
    return p;
}

// Arms go up for both, waving.
engine::Pose arm(engine::Pose p, const engine::MotionInput& in, const FilmMoves& m, float side) {
    const float up = std::max(m.crowdJump.strength(in.time), m.crowdCheer.strength(in.time));
    if (up <= 0) return p;
    const float raised = side * (25 + 30 * (0.5f + 0.5f * wave(in.beat * 2 + in.phase)));
    p.rotation += (raised - p.rotation) * up;
    p.alpha = std::max(p.alpha, up);
    return p;
}

engine::Pose hands(engine::Pose p, const engine::MotionInput& in, const FilmMoves& m) {
    const float cheer = m.crowdCheer.strength(in.time);
    if (cheer <= 0) return p;
    p.alpha = std::max(p.alpha, cheer);
    p.offset.y -= 12 * cheer * hop(in.time * 3 + in.phase);
    return p;
}

// Members jump together on the beat, squashing a little as they land.
engine::Pose member(engine::Pose p, const engine::MotionInput& in, const FilmMoves& m) {
    const float jump = m.bandJump.strength(in.time);
    if (jump <= 0) return p;
    const float h = hop(in.beat + in.phase * 0.2);
    p.offset.y -= 30 * jump * h;
    p.scale *= 1 + 0.07f * jump * (h - 0.5f);
    return p;
}

} // namespace

float MoveSpan::strength(double time) const {
    if (time < from || time > to) return 0;
    const double edge = std::min(time - from, to - time);
    return static_cast<float>(std::clamp(edge / kSwell, 0.0, 1.0));
}

void layOverClips(engine::Scene& scene, const std::shared_ptr<const FilmMoves>& moves) {
    engine::MotionLibrary& clips = scene.motions();
    if (clips.find(kLaidOver)) return;
    clips.add(kLaidOver, [](const engine::MotionInput&) { return engine::Pose{}; });
    wrap(clips, game::clip::kCrowdFigure, moves, fan);
    wrap(clips, game::clip::kCrowdArmLeft, moves,
         [](engine::Pose p, const engine::MotionInput& in, const FilmMoves& m) {
             return arm(p, in, m, -1);
         });
    wrap(clips, game::clip::kCrowdArmRight, moves,
         [](engine::Pose p, const engine::MotionInput& in, const FilmMoves& m) {
             return arm(p, in, m, 1);
         });
    wrap(clips, game::clip::kCrowdHands, moves, hands);
    // A member moves by its animator's controller: the common one, or its own dance.
    wrap(clips, "BandIdle", moves, member);
    for (int kind = 0; kind < core::kBandMembers; ++kind)
        wrap(clips, std::string(core::name(static_cast<core::PlayerType>(kind))) + "Dance", moves,
             member);
}

} // namespace app
