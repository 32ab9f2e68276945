#include "app/film/film_view.hpp"

#include "scene/builder.hpp"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

using game::Builder;

constexpr engine::Vec2 kMiddle{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
constexpr engine::Vec2 kCaptionSize{470, 118};
constexpr float kCaptionY = 640; // canvas; clear of the stage above and the main buttons below
constexpr float kCaptionTilt = -3;
constexpr float kCursorSize = 72;
// The fingertip of the hand picture, from the picture's centre, so that it touches the point.
constexpr engine::Vec2 kFingertip{-4, -30};
constexpr float kRippleFrom = 16, kRippleTo = 110;
constexpr std::size_t kRipplesShown = 6;

engine::Vec3 at(engine::Vec2 canvas) {
    return {canvas.x - kMiddle.x, canvas.y - kMiddle.y, 0};
}

// Overshoots a little before it settles, as a title that pops onto the screen.
float popIn(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float c = 1.9f;
    return 1 + (c + 1) * std::pow(t - 1, 3.0f) + c * std::pow(t - 1, 2.0f);
}

} // namespace

FilmView::FilmView() {
    const Builder b(scene_);
    engine::Object& root =
        b.node("Film", nullptr, kMiddle, {engine::kCanvasWidth, engine::kCanvasHeight});

    caption_ = &b.node("FilmCaption", &root, {0, kCaptionY - kMiddle.y}, kCaptionSize);
    caption_->transform().localRotation = kCaptionTilt;
    captionFade_ = &caption_->add<engine::CanvasGroup>();
    captionBack_ = &b.panel("FilmCaptionBack", *caption_, {}, kCaptionSize,
                            engine::Color::rgb(0xe8336b, 0.96f), false);
    captionBack_->cornerRadius = 30;
    const engine::Vec2 textSize{kCaptionSize.x - 36, kCaptionSize.y - 16};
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
    fade_ = &b.panel("FilmFade", root, {}, {engine::kCanvasWidth, engine::kCanvasHeight},
                     engine::Color::rgb(0x000000, 0), false);
}

void FilmView::follow(const FilmOverlay& film) {
    const Framing framing = film.framing();

    const FilmOverlay::Caption& c = film.caption();
    caption_->setActive(film.captionShown() && !c.text.empty());
    if (caption_->activeSelf()) {
        captionText_->text = captionShadow_->text = c.text;
        const float in = c.age / FilmOverlay::kCaptionInOut;
        const float left = (c.seconds - c.age) / FilmOverlay::kCaptionInOut;
        const float scale = popIn(in);
        caption_->transform().localScale = {scale, scale, 1};
        captionFade_->alpha = std::clamp(std::min(in * 2, left), 0.0f, 1.0f);
    }

    const auto& live = film.ripples();
    for (std::size_t i = 0; i < ripples_.size(); ++i) {
        engine::Image& ring = *ripples_[i];
        const bool shown = i < live.size();
        ring.object().setActive(shown);
        if (!shown) continue;
        const float t = live[i].age / FilmOverlay::kRippleSeconds;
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
    cursor_->transform().localPosition =
        at(framing.toPicture(film.cursor())) - engine::Vec3{kFingertip.x, kFingertip.y, 0} * press;

    fade_->color.a = std::clamp(film.blackness(), 0.0f, 1.0f);
}

void FilmView::draw(platform::SceneRenderer& renderer, const engine::Scene& game,
                    const FilmOverlay& film) {
    const Framing framing = film.framing();
    renderer.setFraming(framing.zoom, framing.centre);
    renderer.draw(game);
    follow(film);
    renderer.drawOver(scene_);
}

} // namespace app
