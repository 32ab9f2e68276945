#pragma once
// What a film script shows on top of the game: a hand cursor that glides between controls,
// ripples where it clicks, a caption, a fade to and from black, and a camera that zooms and
// pans the whole picture. Plain state stepped by the frames the script plays; the game and
// its systems never see it, and a run without a picture (headless) keeps it for nothing.

#include "app/film/film_moves.hpp"
#include "platform/engine/math.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Slow at both ends, as a hand or a camera operator moves.
float easeInOut(float t);

// A value moving from one number to another over a time.
class Tween {
public:
    explicit Tween(float value = 0) : from_(value), to_(value) {}
    void start(float to, float seconds);
    void advance(float dt) { elapsed_ += dt; }
    float value() const;
    bool moving() const { return elapsed_ < seconds_; }

private:
    float from_, to_;
    float seconds_ = 0, elapsed_ = 0;
};

// The camera's view of the canvas: the canvas point shown at the middle, magnified.
struct Framing {
    float zoom = 1;
    engine::Vec2 centre{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    // Where a canvas point appears in the picture.
    engine::Vec2 toPicture(engine::Vec2 canvas) const;
};

// Where a caption stands in the picture: a band clear of what the film shows at that moment.
// The middle lies between the stage and the main buttons; the top covers the counters, the
// bottom the main buttons.
enum class CaptionPlace { middle, top, bottom };
inline constexpr engine::Vec2 kCaptionSize{470, 118};
inline constexpr float kCaptionTilt = -3; // degrees

// The caption's centre's height in the picture.
float captionY(CaptionPlace place);

// The place a script names (`caption TEXT S top`); none for another word.
std::optional<CaptionPlace> captionPlaceNamed(std::string_view name);
// The picture's rectangle a caption at `place` may cover (canvas pixels of the picture, tilt
// and pop included).
engine::Rect captionBox(CaptionPlace place);

class FilmOverlay {
public:
    struct Ripple {
        engine::Vec2 at; // canvas point
        float age = 0;
    };
    struct Caption {
        std::string text;
        float age = 0;
        float seconds = 0;
        CaptionPlace place = CaptionPlace::middle;
    };
    // Light on the band, wherever it stands, the rest of the picture dimmed.
    struct Spotlight {
        float age = 0;
        float seconds = 0;
    };
    static constexpr float kRippleSeconds = 0.6f;
    static constexpr float kCaptionInOut = 0.35f; // seconds to pop in and to fade out

    FilmOverlay();

    void showCursor(bool shown) { cursorShown_ = shown; }
    // Glides the cursor to a canvas point; `target` names the control it heads for (empty: a
    // bare point).
    void moveCursor(engine::Vec2 to, float seconds, std::string target);
    void click(engine::Vec2 at);
    void caption(std::string text, float seconds, CaptionPlace place = CaptionPlace::middle);
    // Out: to black; in: from black to the picture.
    void fade(bool out, float seconds);
    void zoom(float factor, float seconds);
    void pan(engine::Vec2 centre, float seconds);
    // The crowd's and the band's moves, from `now` (scene time) on for `seconds`.
    void crowdCheer(double now, float seconds) { moves_->crowdCheer = {now, now + seconds}; }
    void crowdJump(double now, float seconds) { moves_->crowdJump = {now, now + seconds}; }
    void bandJump(double now, float seconds) { moves_->bandJump = {now, now + seconds}; }
    void spotlight(float seconds) { spotlight_ = {0, seconds}; }
    // Everything as before the film: nothing shown, the camera back home.
    void reset();

    void advance(float dt);

    bool cursorShown() const { return cursorShown_; }
    engine::Vec2 cursor() const { return {cursorX_.value(), cursorY_.value()}; }
    const std::string& cursorTarget() const { return target_; }
    // 1 at rest, smaller for a moment after a click.
    float cursorPress() const;
    const std::vector<Ripple>& ripples() const { return ripples_; }
    const Caption& caption() const { return caption_; }
    bool captionShown() const { return caption_.age < caption_.seconds; }
    // 0 the picture, 1 black.
    float blackness() const { return black_.value(); }
    const Spotlight& spotlight() const { return spotlight_; }
    // How much the spotlight shows: rising at its start, fading at its end.
    float spotlightStrength() const;
    // Shared with the scene's motion clips that play them.
    const std::shared_ptr<FilmMoves>& moves() const { return moves_; }
    Framing framing() const;

private:
    bool cursorShown_ = false;
    Tween cursorX_, cursorY_;
    std::string target_;
    float sinceClick_ = 1e9f;
    std::vector<Ripple> ripples_;
    Caption caption_;
    Tween black_;
    Spotlight spotlight_;
    std::shared_ptr<FilmMoves> moves_ = std::make_shared<FilmMoves>();
    Tween zoom_{1}, centreX_, centreY_;
};

} // namespace app
