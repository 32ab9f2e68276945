#include "scene/motion_clips.hpp"

#include "core/enums.hpp"
#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr float kPi = 3.14159265358979f;

using engine::MotionInput;
using engine::Pose;

bool flag(const MotionInput& in, const char* name) {
    return in.animator && in.animator->getBool(name);
}

// Seconds since the parameter last changed, or a long time when it never did.
double since(const MotionInput& in, const char* name) {
    if (!in.animator) return 1e9;
    const double at = in.animator->changedAt(name);
    return at < 0 ? 1e9 : in.time - at;
}

float wave(double beats) {
    return static_cast<float>(std::sin(beats * kPi));
}

// A hop on every beat: 0 on the beat's edges, 1 at its middle.
float hop(double beats) {
    return std::abs(wave(beats));
}

float easeOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 - (1 - t) * (1 - t);
}

// A member: breathing while the band waits, rocking on the beat while it plays, twice as
// wild while the boost runs (the animator's speed goes up). `style` makes each dance its own.
enum class Dance { rock, sway, bounce, spin };

Pose member(const MotionInput& in, Dance style) {
    Pose p;
    // Held still the band stands; the stage's lights tell that it plays.
    if (in.still) return p;
    const double beat = in.beat + in.phase * 0.5;
    if (!flag(in, "IsPlaying")) {
        p.offset.y = -1.5f * hop(beat * 0.5);
        p.rotation = 1.5f * wave(beat * 0.25);
        return p;
    }
    const float speed = in.animator ? std::max(in.animator->speed, 1.0f) : 1.0f;
    const double b = beat * (speed > 1.5f ? 2.0 : 1.0);
    const float big = speed > 1.5f ? 1.7f : 1.0f;
    switch (style) {
    case Dance::rock:
        p.rotation = 7 * big * wave(b * 0.5);
        p.offset.y = -5 * big * hop(b);
        break;
    case Dance::sway:
        p.offset.x = 5 * big * wave(b * 0.5);
        p.offset.y = -3 * big * hop(b);
        p.rotation = 3 * big * wave(b * 0.5);
        break;
    case Dance::bounce:
        p.offset.y = -9 * big * hop(b);
        p.scale = 1 + 0.04f * big * hop(b);
        break;
    case Dance::spin: {
        p.offset.y = -12 * big * hop(b);
        // Every fourth bar a full turn, the rest a wiggle.
        const double bar = std::fmod(b, 16.0);
        p.rotation = bar < 1 ? static_cast<float>(bar) * 360.0f : 6 * big * wave(b);
        break;
    }
    }
    return p;
}

Dance danceOf(core::PlayerType type) {
    switch (type) {
    case core::PlayerType::GuitarPlayer:
        return Dance::rock;
    case core::PlayerType::PianoPlayer:
        return Dance::sway;
    case core::PlayerType::DancerFirst:
    case core::PlayerType::DancerSecond:
    case core::PlayerType::DancerThird:
        return Dance::spin;
    default:
        return Dance::bounce;
    }
}

// A fan: waits with a little sway, jumps on the beat while a song records, jumps higher and
// twice as often while the boost runs, and cheers wildly for a moment after each release
// (also when a new group joins the crowd).
Pose crowdFigure(const MotionInput& in) {
    Pose p;
    // Held still the fans stand; their raised arms tell that they dance or cheer.
    if (in.still) return p;
    const double beat = in.beat + in.phase;
    const bool dancing = flag(in, "Dance");
    const double cheering = dancing ? 1e9 : since(in, "Dance");
    if (flag(in, "Boost") && dancing) {
        p.offset.y = -14 * hop(beat * 2 + in.phase);
    } else if (dancing) {
        p.offset.y = -8 * hop(beat);
        p.rotation = 3 * wave(beat * 0.5);
    } else if (cheering < 1.8) {
        p.offset.y = -16 * hop(cheering * 3.2 + in.phase);
    } else {
        p.offset.x = 1.5f * wave(beat * 0.25);
        p.offset.y = -1.5f * hop(beat * 0.5);
    }
    return p;
}

// Arms up while the crowd dances or cheers, waving out of step with each other; lowered
// (hidden behind the fan) while it waits, but for a few who wave anyway.
Pose crowdArm(const MotionInput& in, float side) {
    Pose p;
    const bool dancing = flag(in, "Dance");
    const bool cheering = !dancing && since(in, "Dance") < 1.8;
    const bool eager = in.phase > 0.8f;
    if (!dancing && !cheering && !eager) {
        p.alpha = 0;
        return p;
    }
    const double beat = in.beat + in.phase;
    const float reach = flag(in, "Boost") ? 30.0f : 18.0f;
    // Held still, the arms stay raised: higher while the boost runs.
    const float swing = in.still ? 1.0f : 0.5f + 0.5f * wave(beat);
    p.rotation = side * (12 + reach * swing);
    return p;
}

// Rock hands raised over the crowd on every other beat while it dances.
Pose crowdHands(const MotionInput& in) {
    Pose p;
    if (!flag(in, "Dance")) {
        p.alpha = 0;
        return p;
    }
    if (in.still) return p;
    const float up = hop(in.beat * 0.5 + in.phase);
    p.alpha = up > 0.35f ? 1.0f : 0.0f;
    p.offset.y = -10 * up;
    p.rotation = 10 * wave(in.beat + in.phase);
    return p;
}

// A new member comes from the wing to its place with a few steps.
Pose walkOn(const MotionInput& in, float fromX) {
    Pose p;
    if (!in.animation) return p;
    const auto t = static_cast<float>((in.time - in.animation->startedAt()) / 1.1);
    if (t >= 1) return p;
    // Held still, the new member fades in at its place.
    if (in.still) {
        p.alpha = t;
        return p;
    }
    p.offset.x = fromX * (1 - easeOut(t));
    p.offset.y = -6 * std::abs(std::sin(t * 5 * kPi));
    p.rotation = 5 * std::sin(t * 5 * kPi);
    return p;
}

// A bought item lands: it pops up large and settles.
Pose pop(const MotionInput& in) {
    Pose p;
    if (!in.animation) return p;
    const auto t = static_cast<float>(in.time - in.animation->startedAt());
    if (t >= 0.6f) return p;
    // Held still, the item fades in where it stands.
    if (in.still) {
        p.alpha = 0.2f + 0.8f * t / 0.6f;
        return p;
    }
    if (t < 0.18f)
        p.scale = 0.2f + 1.2f * easeOut(t / 0.18f);
    else
        p.scale = 1 + 0.4f * std::exp(-(t - 0.18f) * 9) * std::cos((t - 0.18f) * 22);
    p.rotation = 12 * std::exp(-t * 7) * std::sin(t * 30);
    return p;
}

// A results star: hidden until its turn (0.3 s after the star before it: its phase is its
// place in tenths), then it pops in with a turn.
Pose starPop(const MotionInput& in) {
    Pose p;
    if (!in.animation) return p;
    const auto t = static_cast<float>(in.time - in.animation->startedAt()) - in.phase * 3;
    if (t < 0) {
        p.scale = in.still ? 1.0f : 0.0f;
        p.alpha = 0;
        return p;
    }
    // Held still, each star still comes in its turn, without the pop.
    if (in.still) return p;
    if (t < 0.25f) {
        p.scale = 1.6f * easeOut(t / 0.25f);
        p.rotation = -90 * (1 - easeOut(t / 0.25f));
    } else if (t < 0.5f) {
        p.scale = 1.6f - 0.6f * easeOut((t - 0.25f) / 0.25f);
    }
    return p;
}

Pose starShine(const MotionInput& in) {
    Pose p;
    if (in.still) return p;
    p.rotation = 8 * wave(in.time * 0.8 + in.phase * 4);
    p.scale = 1 + 0.06f * hop(in.time * 0.8 + in.phase * 4);
    return p;
}

// A number that just changed jumps a little.
Pose tick(const MotionInput& in) {
    Pose p;
    if (!in.animation || in.still) return p;
    const auto t = static_cast<float>(in.time - in.animation->startedAt());
    if (t < 0.15f) p.scale = 1 + 0.22f * (1 - t / 0.15f);
    return p;
}

// A light beam swinging slowly, faster and wider while a song records.
Pose beam(const MotionInput& in) {
    Pose p;
    const bool rec = flag(in, "Rec");
    const double b = in.beat * (rec ? 0.5 : 0.125) + in.phase * 2;
    // Held still the beam stands, brighter while a song records.
    p.rotation = in.still ? 0.0f : (rec ? 16.0f : 6.0f) * wave(b);
    p.alpha = rec ? 1.0f : 0.6f;
    return p;
}

// One ray of a laser fan (its phase places it in the fan) sweeping across the room while a
// song records; off otherwise.
Pose sweep(const MotionInput& in) {
    Pose p;
    const bool rec = flag(in, "Rec");
    p.rotation = (in.phase * 4 - 1.5f) * 30 + (rec && !in.still ? 25 * wave(in.beat * 0.25) : 0.0f);
    p.alpha = rec ? 1.0f : 0.0f;
    return p;
}

Pose twinkle(const MotionInput& in) {
    Pose p;
    if (in.still) {
        p.alpha = 0.75f;
        return p;
    }
    p.alpha = 0.45f + 0.55f * hop(in.time * 0.7 + in.phase * 3);
    p.scale = 0.85f + 0.2f * hop(in.time * 0.7 + in.phase * 3);
    return p;
}

// Lit things that pulse with the beat, more while a song records.
Pose glow(const MotionInput& in) {
    Pose p;
    const bool rec = flag(in, "Rec");
    const float h = in.still ? 1.0f : hop(in.beat + in.phase);
    p.alpha = rec ? 0.55f + 0.45f * h : 0.7f + 0.15f * h;
    return p;
}

// A control that asks to be pressed: it breathes while its animator is on.
Pose pulse(const MotionInput& in, float amount) {
    Pose p;
    if (in.animator && !in.animator->enabled) return p;
    // Held still it stays a little larger than its neighbours.
    p.scale = 1 + amount * (in.still ? 1.0f : hop(in.time * 1.6));
    return p;
}

} // namespace

void addMotionClips(engine::Scene& scene) {
    engine::MotionLibrary& clips = scene.motions();
    clips.add("BandIdle", [](const MotionInput& in) { return member(in, Dance::bounce); });
    for (int kind = 0; kind < core::kBandMembers; ++kind) {
        const auto type = static_cast<core::PlayerType>(kind);
        const Dance style = danceOf(type);
        // Before its last look a member moves as every member; its own dance comes with it.
        clips.add(std::string(core::name(type)) + "Dance",
                  [style](const MotionInput& in) { return member(in, style); });
    }
    clips.add(clip::kCrowdFigure, crowdFigure);
    clips.add(clip::kCrowdArmLeft, [](const MotionInput& in) { return crowdArm(in, -1); });
    clips.add(clip::kCrowdArmRight, [](const MotionInput& in) { return crowdArm(in, 1); });
    clips.add(clip::kCrowdHands, crowdHands);
    clips.add(clip::kWalkOnLeft, [](const MotionInput& in) { return walkOn(in, -320); });
    clips.add(clip::kWalkOnRight, [](const MotionInput& in) { return walkOn(in, 320); });
    clips.add(clip::kPop, pop);
    clips.add(clip::kBeam, beam);
    clips.add(clip::kSweep, sweep);
    clips.add(clip::kTwinkle, twinkle);
    clips.add(clip::kGlow, glow);
    clips.add("Pulse", [](const MotionInput& in) { return pulse(in, 0.07f); });
    clips.add(clip::kBadge, [](const MotionInput& in) { return pulse(in, 0.12f); });
    clips.add(clip::kStarPop, starPop);
    clips.add(clip::kStarShine, starShine);
    clips.add(clip::kTick, tick);
    clips.add("TutorialPulse", [](const MotionInput& in) { return pulse(in, 0.06f); });
    clips.add("BoostPulse", [](const MotionInput& in) {
        Pose p;
        p.scale = 1 + 0.25f * (in.still ? 0.6f : hop(in.beat * 2));
        return p;
    });
}

} // namespace game
