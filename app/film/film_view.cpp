/*
 * Draws the film's overlay from a small scene of its own that lies over the game. The constructor
 * builds its nodes once; follow() then copies the overlay's state into them, and drawFollowed()
 * paints the game through the film's framing with this scene on top. Since the overlay's nodes are
 * placed in the picture, canvas points from the game pass through Framing::toPicture first.
 * follow() must run before drawFollowed(), which changes nothing in the view and so can serve
 * several renderers after one update.
 */
#include "app/film/film_view.hpp"

#include "band/player.hpp"
#include "core/caption.hpp"
#include "scene/builder.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace app {
namespace {

using game::Builder;

constexpr engine::Vec2 kMiddle{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
constexpr float kCursorSize = 72;
// The fingertip of the hand picture, from the picture's centre, so that it touches the point.
constexpr engine::Vec2 kFingertip{-4, -30};
constexpr float kRippleFrom = 16, kRippleTo = 110;
// Rings are made once and reused; of more live ripples only the oldest six are drawn.
constexpr std::size_t kRipplesShown = 6;
// The spotlight: dimmed rows around an ellipse about the band, in rings for a soft edge.
constexpr int kDimRows = 96;
constexpr int kDimRings = 4;
// Outside the largest ellipse all four rings overlap, letting 0.83^4, about 47%, of the picture
// through at full strength; just outside the smallest only one ring dims, by 17%.
constexpr float kDimPerRing = 0.17f;
constexpr float kRingGrowth = 0.1f;
constexpr float kSpotMargin = 36; // canvas pixels around the band

// Nodes under the root are placed from the picture's middle, so canvas point (0, 0) becomes minus
// half the canvas each way.
engine::Vec3 at(engine::Vec2 canvas) {
    return {canvas.x - kMiddle.x, canvas.y - kMiddle.y, 0};
}

// Where the members on the stage stand, together; nothing before the band is on it.
std::optional<engine::Rect> bandOnStage(const engine::Scene& game) {
    std::optional<engine::Rect> box;
    for (const engine::Object* o : game.objects()) {
        if (!o->get<game::Player>() || !o->activeInHierarchy()) continue;
        const engine::Rect r = o->worldRect();
        box = box ? box->united(r) : r;
    }
    return box;
}

// Overshoots a little before it settles, as a title that pops onto the screen.
float popIn(float t) {
    // Scale 0 at t = 0, a peak of about 1.12 near t = 0.56, and exactly 1 at t = 1. The clamp
    // holds it there for the rest of the caption's life.
    t = std::clamp(t, 0.0f, 1.0f);
    const float c = 1.9f;
    return 1 + (c + 1) * std::pow(t - 1, 3.0f) + c * std::pow(t - 1, 2.0f);
}

} // namespace

FilmView::FilmView() {
    const Builder b(scene_);
    engine::Object& root =
        b.node("Film", nullptr, kMiddle, {engine::kCanvasWidth, engine::kCanvasHeight});

    // Drawn in this order: the spotlight's dim, the caption, ripples, cursor, the fade.
    spotlight_ = &b.node("FilmSpotlight", &root);
    spotlightFade_ = &spotlight_->add<engine::CanvasGroup>();
    const engine::Color dim = engine::Color::rgb(0x05030c, kDimPerRing);
    // One pair of strips, left and right of the ellipse, for each row of each ring: 384 pairs.
    // followSpotlight() finds them by index, ring by ring, so the order here matters.
    for (int i = 0; i < kDimRows * kDimRings; ++i)
        dimRows_.emplace_back(&b.panel("FilmDim", *spotlight_, {}, {}, dim, false),
                              &b.panel("FilmDim", *spotlight_, {}, {}, dim, false));
    spotlightGlow_ =
        &b.panel("FilmSpotGlow", *spotlight_, {}, {}, engine::Color::rgb(0xfff1c4, 0.13f), false);

    caption_ = &b.node("FilmCaption", &root, {}, kCaptionSize);
    caption_->transform().localRotation = kCaptionTilt;
    captionFade_ = &caption_->add<engine::CanvasGroup>();
    captionBack_ = &b.panel("FilmCaptionBack", *caption_, {}, kCaptionSize,
                            engine::Color::rgb(0xe8336b, 0.96f), false);
    captionBack_->cornerRadius = 30;
    const engine::Vec2 textSize{kCaptionSize.x - 36, kCaptionSize.y - 16};
    // Made before the text so that it lies beneath it, shifted by (2, 3).
    captionShadow_ = &b.label("FilmCaptionShadow", *caption_, {2, 3}, textSize, "", 34,
                              engine::Align::center, engine::Color::rgb(0x2a0614, 0.55f));
    captionShadow_->bold = true;
    captionText_ = &b.label("FilmCaptionText", *caption_, {}, textSize, "", 34);
    captionText_->bold = true;

    for (std::size_t i = 0; i < kRipplesShown; ++i) {
        engine::Image& ring = b.panel("FilmRipple", root, {}, {kRippleFrom, kRippleFrom},
                                      engine::Color::rgb(0xffffff), false);
        ripples_.push_back(&ring);
    }
    cursor_ = &b.picture("FilmCursor", root, {}, {kCursorSize, kCursorSize}, "👆").object();
    // Starts fully transparent; follow() sets only its alpha.
    fade_ = &b.panel("FilmFade", root, {}, {engine::kCanvasWidth, engine::kCanvasHeight},
                     engine::Color::rgb(0x000000, 0), false);
}

void FilmView::followSpotlight(const FilmOverlay& film, const engine::Scene& game) {
    const float strength = film.spotlightStrength();
    // The game's objects are searched only while the light shows. With no member on the stage the
    // whole spotlight is switched off, instead of dimming everything.
    const std::optional<engine::Rect> band = strength > 0 ? bandOnStage(game) : std::nullopt;
    spotlight_->setActive(band.has_value());
    if (!band) return;
    spotlightFade_->alpha = strength;
    const Framing framing = film.framing();
    const engine::Rect& on = *band;
    const engine::Vec2 c = framing.toPicture({on.x + on.w / 2, on.y + on.h / 2});
    // The margin is in canvas pixels, so it is magnified together with the band.
    const float rx = (on.w / 2 + kSpotMargin) * framing.zoom;
    const float ry = (on.h / 2 + kSpotMargin) * framing.zoom;
    const float rowHeight = engine::kCanvasHeight / kDimRows;
    auto place = [](engine::Image& strip, float x0, float x1, float y0, float y1) {
        // A strip without width is switched off. This also happens when the ellipse reaches past
        // the picture's edge and x1 falls below x0.
        strip.object().setActive(x1 > x0);
        strip.object().transform().localPosition = at({(x0 + x1) / 2, (y0 + y1) / 2});
        strip.object().transform().size = {x1 - x0, y1 - y0};
    };
    for (int ring = 0; ring < kDimRings; ++ring) {
        const float grow = 1 + kRingGrowth * static_cast<float>(ring);
        for (int row = 0; row < kDimRows; ++row) {
            auto [left, right] =
                dimRows_[static_cast<std::size_t>(ring) * kDimRows + static_cast<std::size_t>(row)];
            const float y0 = static_cast<float>(row) * rowHeight, y1 = y0 + rowHeight;
            // The row's middle as a share of the ellipse's half height: 0 at its centre, 1 at its
            // rim.
            const float dy = ((y0 + y1) / 2 - c.y) / (ry * grow);
            // The row misses the ellipse: the left strip dims its full width and the right one is
            // switched off. It also keeps the square root below from a negative number.
            if (std::abs(dy) >= 1) {
                place(*left, 0, engine::kCanvasWidth, y0, y1);
                place(*right, 0, 0, y0, y1);
                continue;
            }
            // Half the ellipse's width at this row; with dy = 0.6 it is 0.8 of the full half
            // width.
            const float half = rx * grow * std::sqrt(1 - dy * dy);
            place(*left, 0, c.x - half, y0, y1);
            place(*right, c.x + half, engine::kCanvasWidth, y0, y1);
        }
    }
    spotlightGlow_->object().transform().localPosition = at(c);
    spotlightGlow_->object().transform().size = {rx * 2, ry * 2};
    // The shorter half axis as radius rounds the glow's ends fully, which makes it a circle only
    // when rx equals ry.
    spotlightGlow_->cornerRadius = std::min(rx, ry);
}

void FilmView::follow(const FilmOverlay& film, const engine::Scene& game) {
    const Framing framing = film.framing();
    framing_ = framing;
    followSpotlight(film, game);

    const FilmOverlay::Caption& c = film.caption();
    caption_->setActive(film.captionShown() && !c.text.empty());
    if (caption_->activeSelf()) {
        // Text and shadow must get the same translated string, or the shadow would show other
        // words.
        captionText_->text = captionShadow_->text = core::languageOf(game).tr(c.text);
        caption_->transform().localPosition = {0, captionY(c.place) - kMiddle.y, 0};
        const float in = c.age / FilmOverlay::kCaptionInOut;
        const float left = (c.seconds - c.age) / FilmOverlay::kCaptionInOut;
        const float scale = popIn(in);
        caption_->transform().localScale = {scale, scale, 1};
        // Opaque after half the pop-in time, 0.175 s, and fading over the last 0.35 s. The smaller
        // value wins, so a very short caption may never become fully opaque.
        captionFade_->alpha = std::clamp(std::min(in * 2, left), 0.0f, 1.0f);
    }

    const auto& live = film.ripples();
    for (std::size_t i = 0; i < ripples_.size(); ++i) {
        engine::Image& ring = *ripples_[i];
        const bool shown = i < live.size();
        ring.object().setActive(shown);
        if (!shown) continue;
        const float t = live[i].age / FilmOverlay::kRippleSeconds;
        // Grows fast at first, then slower: at half its life a ring has 16 + 94 * 0.75 = 86.5
        // pixels. The square root tames the zoom, so at zoom 4 rings are only twice as large.
        const float size = (kRippleFrom + (kRippleTo - kRippleFrom) * (1 - (1 - t) * (1 - t))) *
                           std::sqrt(framing.zoom);
        ring.object().transform().size = {size, size};
        ring.object().transform().localPosition = at(framing.toPicture(live[i].at));
        ring.cornerRadius = size / 2;
        ring.color.a = 0.55f * (1 - t);
    }

    cursor_->setActive(film.cursorShown());
    const float press = film.cursorPress();
    cursor_->transform().localScale = {press, press, 1};
    // The fingertip's offset shrinks with the hand, so the tip stays on the point during a press.
    // At rest the picture's centre lies 4 to the right of the point and 30 below it.
    cursor_->transform().localPosition =
        at(framing.toPicture(film.cursor())) - engine::Vec3{kFingertip.x, kFingertip.y, 0} * press;

    fade_->color.a = std::clamp(film.blackness(), 0.0f, 1.0f);
}

void FilmView::draw(platform::SceneRenderer& renderer, const engine::Scene& game,
                    const FilmOverlay& film) {
    follow(film, game);
    drawFollowed(renderer, game);
}

void FilmView::drawFollowed(platform::SceneRenderer& renderer, const engine::Scene& game) const {
    // The framing is set before the game is drawn, so the game is zoomed and panned. The overlay's
    // places already include the zoom from follow().
    renderer.setFraming(framing_.zoom, framing_.centre);
    renderer.draw(game);
    renderer.drawOver(scene_);
}

} // namespace app
