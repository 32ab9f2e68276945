/*
 * Keeps the state of a film's cursor, clicks, caption, fade, spotlight and camera as numbers that
 * advance() moves on by each frame's time. Script commands start tweens or set ages to zero, and
 * the getters work out the current look from them on demand. Nothing is drawn here, so it works
 * without a picture.
 */
#include "app/film/film_overlay.hpp"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

// Where the cursor waits before its first move: low in the middle, clear of the menus.
constexpr engine::Vec2 kCursorHome{engine::kCanvasWidth * 0.62f, engine::kCanvasHeight * 0.62f};
constexpr float kPressSeconds = 0.18f;

} // namespace

// Cubic on both halves, meeting at 0.5: a quarter of the time gives 0.0625 of the way, three
// quarters 0.9375.
float easeInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t < 0.5f ? 4 * t * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) * (-2 * t + 2) / 2;
}

void Tween::start(float to, float seconds) {
    // Starts from the value reached so far, so a move that interrupts another goes on without a
    // jump. It must be read before the other fields change.
    from_ = value();
    to_ = to;
    seconds_ = std::max(seconds, 0.0f);
    elapsed_ = 0;
}

float Tween::value() const {
    // Also covers a duration of 0, which lands on the target at once and keeps the division below
    // from a zero divisor.
    if (elapsed_ >= seconds_) return to_;
    return from_ + (to_ - from_) * easeInOut(elapsed_ / seconds_);
}

engine::Vec2 Framing::toPicture(engine::Vec2 canvas) const {
    const engine::Vec2 middle{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    // At zoom 2 a point 100 to the right of the centre appears 200 to the right of the picture's
    // middle.
    return middle + (canvas - centre) * zoom;
}

FilmOverlay::FilmOverlay() {
    reset();
}

void FilmOverlay::moveCursor(engine::Vec2 to, float seconds, std::string target) {
    cursorX_.start(to.x, seconds);
    cursorY_.start(to.y, seconds);
    target_ = std::move(target);
}

void FilmOverlay::click(engine::Vec2 at) {
    ripples_.push_back({at, 0});
    sinceClick_ = 0;
}

std::optional<CaptionPlace> captionPlaceNamed(std::string_view name) {
    if (name == "middle") return CaptionPlace::middle;
    if (name == "top") return CaptionPlace::top;
    if (name == "bottom") return CaptionPlace::bottom;
    return std::nullopt;
}

float captionY(CaptionPlace place) {
    switch (place) {
    case CaptionPlace::top:
        return 130;
    case CaptionPlace::bottom:
        return 860;
    case CaptionPlace::middle:
        break;
    }
    return 640;
}

engine::Rect captionBox(CaptionPlace place) {
    // The tilt lifts one end and lowers the other; the pop-in overshoots a little.
    constexpr float kPop = 1.1f;
    const float w = kCaptionSize.x * kPop;
    // For 470 by 118 at 3 degrees: 118 * 1.1 + 470 * sin 3° is about 154 high.
    const float h = kCaptionSize.y * kPop +
                    kCaptionSize.x * std::sin(std::abs(kCaptionTilt) * 3.14159265f / 180);
    return {engine::kCanvasWidth / 2 - w / 2, captionY(place) - h / 2, w, h};
}

void FilmOverlay::caption(std::string text, float seconds, CaptionPlace place) {
    caption_ = {std::move(text), 0, seconds, place};
}

void FilmOverlay::fade(bool out, float seconds) {
    black_.start(out ? 1.0f : 0.0f, seconds);
}

void FilmOverlay::zoom(float factor, float seconds) {
    zoom_.start(factor, seconds);
}

void FilmOverlay::pan(engine::Vec2 centre, float seconds) {
    centreX_.start(centre.x, seconds);
    centreY_.start(centre.y, seconds);
}

// The moves are cleared in place, not replaced by a new object, because the scene's wrapped clips
// hold the same pointer.
void FilmOverlay::reset() {
    cursorShown_ = false;
    cursorX_ = Tween(kCursorHome.x);
    cursorY_ = Tween(kCursorHome.y);
    target_.clear();
    sinceClick_ = 1e9f;
    ripples_.clear();
    caption_ = {};
    black_ = Tween(0);
    spotlight_ = {};
    *moves_ = {};
    zoom_ = Tween(1);
    centreX_ = Tween(engine::kCanvasWidth / 2);
    centreY_ = Tween(engine::kCanvasHeight / 2);
}

void FilmOverlay::advance(float dt) {
    for (Tween* t : {&cursorX_, &cursorY_, &black_, &zoom_, &centreX_, &centreY_})
        t->advance(dt);
    sinceClick_ += dt;
    for (Ripple& r : ripples_)
        r.age += dt;
    std::erase_if(ripples_, [](const Ripple& r) { return r.age >= kRippleSeconds; });
    caption_.age += dt;
    spotlight_.age += dt;
}

float FilmOverlay::spotlightStrength() const {
    const Spotlight& s = spotlight_;
    // The nearer end decides: 0.175 s after the start or before the end gives half strength. Past
    // the end this is negative, which gives 0, as does the empty spotlight after reset().
    const float edge = std::min(s.age, s.seconds - s.age);
    return edge <= 0 ? 0 : std::clamp(edge / kCaptionInOut, 0.0f, 1.0f);
}

float FilmOverlay::cursorPress() const {
    if (sinceClick_ >= kPressSeconds) return 1;
    // Down quickly, back up slower.
    const float t = sinceClick_ / kPressSeconds;
    // Shrinks to 0.82 in the first 0.054 s, then grows back to 1 by 0.18 s.
    return 1 - 0.18f * (t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f);
}

Framing FilmOverlay::framing() const {
    return {zoom_.value(), {centreX_.value(), centreY_.value()}};
}

} // namespace app
