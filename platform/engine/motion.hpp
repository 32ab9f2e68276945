#pragma once
// Motion that is only seen: figures that bob to the music, props that pop when they land,
// icons that pulse. A clip maps the time, the music's beat and an animator's parameters to a
// pose that a frontend applies while drawing an object and everything beneath it. The scene
// and its rectangles never move, so the game and its hit tests run the same with or without a
// frontend; the headless game evaluates nothing.

#include "platform/engine/controls.hpp"
#include "platform/engine/math.hpp"

#include <functional>
#include <map>
#include <string>

namespace engine {

// Applied about the centre of the object's rectangle: turned, scaled, then moved.
struct Pose {
    Vec2 offset;        // canvas pixels
    float rotation = 0; // degrees, clockwise on screen
    float scale = 1;
    float alpha = 1;
};

struct MotionInput {
    double time = 0; // scene time, seconds
    double beat = 0; // beats of the music playing (or of a steady 2 a second without any)
    float phase = 0; // the object's own offset, 0..1, so that copies move out of step
    const Animator* animator = nullptr;   // the nearest one at or above the object
    const Animation* animation = nullptr; // the object's own, when it plays
    // The player asked for less motion: the clip holds a still pose that still tells what its
    // motion tells (a song records, a boost runs, something was just bought).
    bool still = false;
};

using MotionClip = std::function<Pose(const MotionInput&)>;

// The clips by name, as an animation controller or an Animation clip names them.
class MotionLibrary {
public:
    void add(const std::string& name, MotionClip clip) { clips_[name] = std::move(clip); }
    const MotionClip* find(const std::string& name) const {
        auto it = clips_.find(name);
        return it == clips_.end() ? nullptr : &it->second;
    }
    bool empty() const { return clips_.empty(); }

private:
    std::map<std::string, MotionClip> clips_;
};

// Moves its object by a clip: `clip`, or when empty the controller of the nearest animator.
// A playing Animation on the same object takes precedence with its own clip.
class Motion : public Component {
public:
    std::string clip;
    float phase = 0;
};

} // namespace engine
