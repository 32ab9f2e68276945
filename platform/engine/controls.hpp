#pragma once
// UI controls and scene parts as components. They are plain data that the game writes and a
// frontend draws; the headless frontend only keeps them.

#include "platform/engine/object.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A picture is a colour emoji (or any text glyph) drawn from the emoji font.
using Sprite = std::string;

// Ordered listeners; a button's press event. Two buttons can share one event.
class Event {
public:
    using ListenerId = int;
    ListenerId add(std::function<void()> fn) {
        listeners_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    void remove(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void clear() { listeners_.clear(); }
    std::size_t size() const { return listeners_.size(); }
    void invoke() {
        // Listeners may add or remove listeners while running: walk a copy.
        auto snapshot = listeners_;
        for (auto& [id, fn] : snapshot)
            fn();
    }

private:
    std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
    ListenerId nextId_ = 1;
};

// Keys that reach the scene. Space is a tap for the recording's boost and presses the focused
// control otherwise; Escape is the back key, which presses the topmost reachable cancel button
// (Button::cancel); Tab, Shift+Tab and the arrows move the focus ring and Enter presses the
// focused control; the digits and letters press the topmost reachable button that has them as
// its key (Button::key).
enum class Key : std::uint8_t {
    space,
    escape,
    tab,
    backTab,
    up,
    down,
    left,
    right,
    enter,
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    b,
    v,
    r,
};
inline constexpr int kKeyCount = static_cast<int>(Key::r) + 1;
// How scripts and the control list write a key ("space", "shift+tab", "1", "b").
const char* keyName(Key k);
std::optional<Key> keyNamed(const std::string& name);

enum class Align { left, center, right };

class Text : public Component {
public:
    std::string text;
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    Align align = Align::center;
    bool bold = false;
};

enum class FillMethod { none, horizontal, vertical, radial };

class Image : public Component {
public:
    Sprite sprite; // empty: a plain coloured rectangle
    Color color{1, 1, 1, 1};
    FillMethod fill = FillMethod::none;
    float fillAmount = 1.0f;
    bool raycastTarget = true; // blocks presses on what lies beneath
    float cornerRadius = 0;
};

// Shows what a camera sees (the member avatar on the band page).
class RawImage : public Component {
public:
    std::string source; // name of the camera whose picture is shown
    Color color{1, 1, 1, 1};
};

class Button : public Component {
public:
    bool interactable = true;
    // The back key (Escape) presses it when it is the topmost such button a pointer could
    // reach: the close control of a page or panel.
    bool cancel = false;
    // A key of its own that presses it while it is reachable (a digit for a song, a letter for
    // a page).
    std::optional<Key> key;
    Event& onClick() { return *onClick_; }
    // Makes this button fire the very event of another one.
    void shareEventWith(Button& other) { onClick_ = other.onClick_; }
    std::shared_ptr<Event> eventHandle() const { return onClick_; }

private:
    std::shared_ptr<Event> onClick_ = std::make_shared<Event>();
};

class Slider : public Component {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Color fillColor = Color::rgb(0x46c46e);
    Color backColor = Color::rgb(0x2a2a3a);
    float normalized() const {
        return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    }
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    Color tint{1, 1, 1, 1}; // multiplies the colours of everything beneath
};

// A one-clip animation (icons that pulse, panels that pop). The clip is a motion of the scene's
// library (motion.hpp), timed from the latest play().
class Animation : public Component {
public:
    std::string clip;
    bool playing = false;
    void play();
    void stop() { playing = false; }
    // Scene time of the latest play().
    double startedAt() const { return startedAt_; }

private:
    double startedAt_ = 0;
};

class Animator : public Component {
public:
    std::string controller;
    float speed = 1;
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second.value;
    }
    // Scene time at which the parameter last changed its value; -1 when it never did.
    double changedAt(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() ? it->second.changedAt : -1.0;
    }

private:
    struct Parameter {
        bool value = false;
        double changedAt = -1;
    };
    std::map<std::string, Parameter> bools_;
};

class ParticleSystem : public Component {
public:
    Sprite sprite = "✨";
    float rate = 8; // particles a second while playing
    float lifetime = 1.0f;
    float speed = 80;
    bool loop = true;
    // Without loop: seconds a play() keeps emitting at `rate`; 0 makes it one burst.
    float duration = 0;
    float gravity = 0;  // pixels a second, each second, downwards (confetti falls)
    float spread = 100; // degrees of the upward cone particles leave in
    bool playing = false;
    int playCount = 0; // how often play() was called; tests and effects read it
    void play();
    // Scene time of the latest play().
    double startedAt() const { return startedAt_; }
    void stop() { playing = false; }

private:
    double startedAt_ = 0;
};

// A sound source. The game sets what should play; a frontend (device or recorder) follows.
class AudioSource : public Component {
public:
    std::string clip;
    float pitch = 1;
    float volume = 1;
    bool loop = false;
    // What it plays is music (the listener's music switch); its one-shots are sounds.
    bool music = false;

    // Starts `clip` from its beginning (restarting it when already playing).
    void play();
    void stop() { playing_ = false; }
    // Plays a clip once over whatever this source plays, without stopping it.
    // Without a frontend taking them (headless runs) only the latest few are kept.
    void playOneShot(const std::string& oneShot) {
        if (oneShots_.size() >= kMaxPendingOneShots) oneShots_.erase(oneShots_.begin());
        oneShots_.push_back(oneShot);
    }
    static constexpr std::size_t kMaxPendingOneShots = 16;

    bool playing() const { return playing_; }
    // Counts play() calls, so a frontend sees a restart of the same clip.
    int playCount() const { return playCount_; }
    // Scene time of the latest play().
    double startedAt() const { return startedAt_; }
    // One-shots asked for since the frontend last took them.
    std::vector<std::string> takeOneShots() { return std::exchange(oneShots_, {}); }
    const std::vector<std::string>& pendingOneShots() const { return oneShots_; }

private:
    bool playing_ = false;
    int playCount_ = 0;
    double startedAt_ = 0;
    std::vector<std::string> oneShots_;
};

// What the player hears: the music and the sound switches of the settings. One per scene;
// without one, everything is heard.
class AudioListener : public Component {
public:
    bool music = true;
    bool sounds = true;
};

class Camera : public Component {
public:
    int cullingMask = ~0; // bit n set: objects on layer n are drawn
    bool sees(int layer) const { return (cullingMask >> layer) & 1; }
};

class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    float width = 4;
    Color color{1, 1, 1, 1};
};

// A piecewise-linear curve over 0..1, for flight noise and scale.
struct Curve {
    std::vector<std::pair<float, float>> keys; // (time, value), sorted by time
    float evaluate(float t) const;
};

} // namespace engine
