/*
 * Paints a scene through an SDL renderer, or, between startLook() and endLook(), makes the same
 * walk and hashes what it would have painted. advance() moves particles and the beat. draw() then
 * fits the canvas, finds which later objects cover earlier ones, and walks the object trees
 * through drawTree() and drawOwn() down to the two sinks, fillFan() for shapes and copy() for
 * pictures and text. Shapes wait in a batch that is flushed before a copy or a clip change, which
 * keeps the painting order. The helpers share the scene, letterbox, clip and covers that draw()
 * sets, so drawOver() has to follow a draw().
 */
#include "platform/sdl/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace platform {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

const Color kBackground = Color::rgb(0x14121c);
// What a camera picture shows behind the stage, as its clear colour would.
const Color kCameraClear = Color::rgb(0x2a2638);

// The clamp comes before the cast because 1.2 would give 306, which wraps to 50 in a Uint8. With
// rounding, 0.5 becomes 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Alpha is multiplied too, so tints stack in any order and opaque white changes nothing.
Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A button that is not interactable: its colours go grey and darker, so that it reads as
// out of reach beside one that can be pressed.
const Color kGreyedShade{0.6f, 0.6f, 0.6f, 1};

Color grey(Color c) {
    const float level = greyLevel(c.r, c.g, c.b);
    return {level, level, level, c.a};
}

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Vec2 centre(Rect r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// A rectangle with positive extents; a negative scale mirrors what is drawn in it.
Rect upright(Rect r, SDL_RendererFlip* flip = nullptr) {
    // Kept as an int because C++ does not allow |= on the SDL enum without a cast. For example, x
    // = 10 and w = -4 become x = 6 and w = 4 with a horizontal flip.
    int f = SDL_FLIP_NONE;
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
        f |= SDL_FLIP_HORIZONTAL;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
        f |= SDL_FLIP_VERTICAL;
    }
    if (flip) *flip = static_cast<SDL_RendererFlip>(f);
    return r;
}

// The largest rectangle of the picture's proportions centred in `r`.
Rect aspectFit(Rect r, int width, int height) {
    // Guards the divisions below. A 20 by 20 picture in a 100 by 50 rectangle gets k = min(5, 2.5)
    // = 2.5, so it is 50 by 50 and starts 25 in from the left.
    if (width <= 0 || height <= 0) return r;
    const float k = std::min(r.w / static_cast<float>(width), r.h / static_cast<float>(height));
    const float w = static_cast<float>(width) * k;
    const float h = static_cast<float>(height) * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

// Offsets add as they stand: b's offset is neither turned nor scaled by a.
engine::Pose compose(engine::Pose a, const engine::Pose& b) {
    a.offset = a.offset + b.offset;
    a.rotation += b.rotation;
    a.scale *= b.scale;
    a.alpha *= b.alpha;
    return a;
}

// A stable offset in 0..1 per object, for motions whose copies should not move in step.
float phaseOf(const engine::Object& o) {
    // The product wraps at 32 bits and its top 24 bits are kept, which a float holds exactly, so
    // the result stays below 1. Neighbouring ids land far apart: id 1 gives about 0.618 and id 2
    // about 0.236.
    const auto h = static_cast<std::uint32_t>(o.id()) * 2654435761u;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

constexpr float kDegrees = 3.14159265358979f / 180.0f;

} // namespace

Color SceneRenderer::View::paint(Color c) const {
    // Greying comes before the tint, so a tint still colours a greyed control.
    return multiply(greyed ? grey(c) : c, tint);
}

// Builds the view for an object and its children under a pose; the pose's alpha is left to
// drawTree(). toPixel() runs on this view, so the pose's offset is measured in the parent's space.
// Unturned, with scale 2, offset 0, a pivot at 100, a pose offset of 10 and a pose scale of 1.5,
// the pivot belongs at pixel 220; the new scale is 3, so the new offset is 220 - 300 = -80.
SceneRenderer::View SceneRenderer::View::posed(Vec2 pivot, const engine::Pose& pose) const {
    View v = *this;
    v.angle = angle + pose.rotation;
    v.cosA = std::cos(v.angle * kDegrees);
    v.sinA = std::sin(v.angle * kDegrees);
    v.scale = scale * pose.scale;
    // The pivot moves by the offset; what lies around it turns and scales about it.
    v.offset = toPixel(pivot + pose.offset) - v.turn(pivot) * v.scale;
    return v;
}

// No value means that nothing moves the object, which differs from a pose that happens to change
// nothing: draw() also asks this when it looks for covers, and there any pose counts as movement.
std::optional<engine::Pose> SceneRenderer::poseOf(const engine::Object& o) const {
    const engine::MotionLibrary& library = scene_->motions();
    if (library.empty()) return std::nullopt;
    const auto* motion = o.get<engine::Motion>();
    const auto* animation = o.get<engine::Animation>();
    const bool animating = animation && animation->enabled && animation->playing;
    if (!(motion && motion->enabled) && !animating) return std::nullopt;

    engine::MotionInput in;
    in.time = scene_->time().time;
    in.beat = beat_.beat();
    // An object that has only an animation takes its phase from its id, so copies of it do not
    // move in step.
    in.phase = motion ? motion->phase : phaseOf(o);
    in.animator = o.getInParents<engine::Animator>();
    in.animation = animating ? animation : nullptr;
    in.still = scene_->looks().stillMotion;
    std::optional<engine::Pose> pose;
    if (motion && motion->enabled) {
        // A motion without a clip of its own falls back on the controller of the animator found on
        // the object or its parents.
        const std::string& name =
            motion->clip.empty() && in.animator ? in.animator->controller : motion->clip;
        if (const engine::MotionClip* clip = library.find(name)) pose = (*clip)(in);
    }
    // The animation is laid over the motion's pose. If its clip is not in the library, the
    // motion's pose, or no pose, stands as it was.
    if (animating)
        if (const engine::MotionClip* clip = library.find(animation->clip))
            pose = compose(pose.value_or(engine::Pose{}), (*clip)(in));
    return pose;
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts)
    : renderer_(renderer), glyphs_(renderer, fonts) {}

void SceneRenderer::advance(const engine::Scene& scene) {
    // Scenes are told apart by address. Clearing the particles also makes the next advance a first
    // call for ParticleEffects, so plays that were over before the switch do not burst out now.
    if (&scene != lastScene_) {
        particles_.clear();
        beat_.reset();
    }
    lastScene_ = &scene;
    // Held still, nothing flies; a system that plays on when motion comes back is under way.
    if (scene.looks().stillMotion)
        particles_.clear();
    else
        particles_.advance(scene, scene.time().deltaTime);
    // The beat runs on while motion is held still, so it has not fallen behind when motion
    // returns.
    beat_.advance(scene, scene.time().deltaTime);
}

// Until endLook(), draw() feeds the hash and paints nothing. The start value is fixed, so equal
// pictures give equal sums. The rows of scaled copies are gathered afresh here and stay readable
// after endLook().
void SceneRenderer::startLook() {
    looking_ = true;
    look_ = 14695981039346656037ull;
    scaledCopyRows_.clear();
}

std::uint64_t SceneRenderer::endLook() {
    looking_ = false;
    return look_;
}

// Hashes the raw bytes in order, so the same values in another order give another sum. T must have
// no padding, whose bytes could differ between equal values. The count is in elements, not bytes.
template <typename T> void SceneRenderer::sum(const T* data, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < count * sizeof(T); ++i)
        look_ = (look_ ^ bytes[i]) * 1099511628211ull;
}

void SceneRenderer::draw(const engine::Scene& scene) {
    scene_ = &scene;
    overflowing_.clear();

    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    letterbox_ = fitCanvas(static_cast<float>(width), static_cast<float>(height));
    // The output size goes into the sum first, so a resized window counts as a changed picture.
    if (looking_) {
        sum(width);
        sum(height);
    } else {
        counts_ = {};
        // With a confined band this still clips to the band, not to the whole output.
        setClip(nullptr);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        if (confined_) {
            // A clear would wipe the other bands.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &*confined_);
        } else {
            SDL_RenderClear(renderer_);
        }
        // Blending is the standing mode: flushFans() turns it off around an opaque batch and then
        // back on.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    const Vec2 from = letterbox_.toOutput({0, 0});
    const Vec2 to = letterbox_.toOutput({engine::kCanvasWidth, engine::kCanvasHeight});
    canvas_ = {static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
               static_cast<int>(std::lround(to.x - from.x)),
               static_cast<int>(std::lround(to.y - from.y))};
    setClip(&canvas_);

    // The main camera is the first one that no raw image shows; the others feed pictures.
    std::set<std::string> pictured;
    const std::vector<engine::Object*> all = scene.objects();
    for (const engine::Object* o : all)
        if (const auto* raw = o->get<engine::RawImage>()) pictured.insert(raw->source);
    const Vec2 middle{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    // Places framedCentre_ at the middle of the canvas. With a letterbox scale of 2 and a zoom of
    // 1.5 the scale is 3, so a framed centre of (100, 50) is taken off as (300, 150) pixels and
    // lands exactly on the output's middle.
    View view{letterbox_.scale * zoom_,
              letterbox_.toOutput(middle) - framedCentre_ * (letterbox_.scale * zoom_)};
    // The first match in scene order wins. With none, the view keeps its default mask.
    for (const engine::Object* o : all) {
        const auto* cam = o->get<engine::Camera>();
        if (cam && cam->enabled && o->activeInHierarchy() && !pictured.contains(o->name())) {
            view.cullingMask = cam->cullingMask;
            break;
        }
    }
    // The view must be final here, since pixel positions and the layer test depend on it. The
    // first test turns down an object that is switched off, turned, faded by its group or moved by
    // a pose, as its rectangle could then not be relied on to hide anything. The second leaves out
    // what this view does not draw.
    later_ = findLaterCovers(
        all, [&](Vec2 p) { return view.toPixel(p); }, canvas_,
        [&](const engine::Object& p) {
            const auto* group = p.get<engine::CanvasGroup>();
            return p.activeSelf() && p.transform().localRotation == 0 &&
                   !(group && group->enabled && (group->alpha < 1 || group->tint.a < 1)) &&
                   !poseOf(p);
        },
        [&](const engine::Object& o) {
            const engine::Object* root = &o;
            while (root->parent())
                root = root->parent();
            return view.sees(o.layer) && (leftOut_.empty() || root->name() != leftOut_);
        });
    // Until reach() comes to the dimming object, shaded() darkens colours by this factor, in place
    // of a translucent sheet blended over the finished picture.
    shade_ = later_.shade;

    if (!looking_) {
        const SDL_Color bg = toSdl(shaded(kBackground));
        SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(renderer_, &canvas_);
    }
    for (const engine::Object* root : scene.roots())
        if (leftOut_.empty() || root->name() != leftOut_) drawTree(*root, view, 1.0f, 0.0f);
    // Covers and dimming belong to the walk above. Left in place, they could hide or darken the
    // focus ring and whatever drawOver() paints.
    later_ = {};
    shade_ = 1;
    if (const engine::Button* focused = scene.focused())
        drawFocusRing(focused->object().worldRect(), view);
    // This flushes the last batch, which may still name a glyph texture, before the glyph cache
    // ends its frame. In a look it also brings that batch into the sum.
    setClip(nullptr);
    if (!looking_) glyphs_.endFrame();
}

// Alpha is kept, so soft edges blend as before. A shade of 0.4 turns white into level 102.
Color SceneRenderer::shaded(Color c) const {
    return {c.r * shade_, c.g * shade_, c.b * shade_, c.a};
}

// Called as the walk arrives at an object, before it paints. A cover hides just what comes before
// it: kept any longer, it would hide its own image, its children and what is painted on top.
void SceneRenderer::reach(const engine::Object& o) {
    std::erase_if(later_.opaque, [&](const LaterCovers::Cover& c) { return c.by == &o; });
    if (&o == later_.dim) shade_ = 1;
}

// The box is in output pixels, and one cover must hold it whole. A box lying half under each of
// two covers is still drawn.
bool SceneRenderer::hidden(const SDL_FRect& box) const {
    return std::any_of(later_.opaque.begin(), later_.opaque.end(),
                       [&](const LaterCovers::Cover& c) { return within(box, c.rect); });
}

void SceneRenderer::drawFocusRing(Rect r, const View& view) {
    // A light band with a dark one inside, so it reads on light and dark controls alike.
    const auto frame = [&](float gap, float width, Color color) {
        const Rect outer{r.x - gap - width, r.y - gap - width, r.w + 2 * (gap + width),
                         r.h + 2 * (gap + width)};
        // The upright bars are shortened by the width at both ends, so the corners are not painted
        // twice.
        const Rect bars[] = {
            {outer.x, outer.y, outer.w, width},
            {outer.x, outer.y + outer.h - width, outer.w, width},
            {outer.x, outer.y + width, width, outer.h - 2 * width},
            {outer.x + outer.w - width, outer.y + width, width, outer.h - 2 * width}};
        for (const Rect& bar : bars)
            fillFan(filledPart(roundedRect(bar, 0), bar, engine::FillMethod::none, 1), color, view);
    };
    // The gaps and widths join up: the dark band lies 2 to 4 units outside the control and the
    // light one 4 to 8.
    frame(2, 2, Color::rgb(0x101018));
    frame(4, 4, Color::rgb(0xffffff));
}

// Takes effect at the next draw(). A zoom of zero or less, or one that is not a number, counts as
// 1.
void SceneRenderer::setFraming(float zoom, engine::Vec2 centre) {
    zoom_ = zoom > 0 ? zoom : 1;
    framedCentre_ = centre;
}

// Reuses the letterbox and canvas of the latest draw() but not its zoom or framing, so an overlay
// stays put while the scene below is zoomed. scene_ is swapped for the walk because poses, text
// scale and camera pictures are looked up through it.
void SceneRenderer::drawOver(const engine::Scene& overlay) {
    const engine::Scene* below = scene_;
    scene_ = &overlay;
    setClip(&canvas_);
    const View view{letterbox_.scale, letterbox_.offset};
    for (const engine::Object* root : overlay.roots())
        drawTree(*root, view, 1.0f, 0.0f);
    setClip(nullptr);
    scene_ = below;
}

void SceneRenderer::setClip(const SDL_Rect* clip) {
    // Shapes still waiting were meant for the old clip, so they must go out before it changes.
    flushFans();
    // A look takes the clip as asked, without the confined band, so its sum stands for the whole
    // picture.
    if (looking_) {
        clip_ = clip ? *clip : SDL_Rect{};
        sum(clip_);
        return;
    }
    if (confined_) {
        // A band covering rows 200 to 300 and a clip covering 250 to 350 leave rows 250 to 300.
        if (!clip)
            clip_ = *confined_;
        else if (!SDL_IntersectRect(clip, &*confined_, &clip_))
            clip_ = {};
        // An empty rectangle would switch clipping off; one off the picture shows nothing.
        const SDL_Rect nowhere{-1, -1, 1, 1};
        SDL_RenderSetClipRect(renderer_, SDL_RectEmpty(&clip_) ? &nowhere : &clip_);
        return;
    }
    clip_ = clip ? *clip : SDL_Rect{};
    SDL_RenderSetClipRect(renderer_, clip);
}

void SceneRenderer::drawTree(const engine::Object& o, const View& view, float alpha,
                             float rotation) {
    // The object's own flag is enough: below an inactive parent the walk never arrives.
    if (!o.activeSelf()) return;
    // A camera picture walks other trees ahead of their turn. Retiring covers there would lose
    // them for the main walk.
    if (!view.insideCamera) reach(o);
    const View* at = &view;
    View local;
    if (const auto* group = o.get<engine::CanvasGroup>(); group && group->enabled) {
        alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        if (group->tint != Color{1, 1, 1, 1}) {
            local = view;
            local.tint = multiply(local.tint, group->tint);
            at = &local;
        }
    }
    // Children inherit the greyed view, so a disabled button inside another is not shaded again:
    // it stays at 0.6 rather than 0.36.
    if (const auto* button = o.get<engine::Button>();
        button && button->enabled && !button->interactable && !at->greyed) {
        local = *at;
        local.greyed = true;
        local.tint = multiply(local.tint, kGreyedShade);
        at = &local;
    }
    if (const std::optional<engine::Pose> pose = poseOf(o)) {
        // posed() returns a complete new View before local is overwritten, so `at` may already
        // point at local. The children are drawn through the same view and so turn and scale about
        // this object's centre.
        local = at->posed(centre(o.worldRect()), *pose);
        at = &local;
        alpha *= std::clamp(pose->alpha, 0.0f, 1.0f);
    }
    // At 0.002 an opaque colour comes to about half a step of 255, so the whole subtree is
    // skipped.
    if (alpha <= 0.002f) return;
    // Local rotations add up here, apart from the angle that poses put into the view; copy() joins
    // the two.
    rotation += o.transform().localRotation;
    // The object goes first, so children paint over their parent and later siblings over earlier
    // ones.
    drawOwn(o, *at, alpha, rotation);
    for (const engine::Object* child : o.children())
        drawTree(*child, *at, alpha, rotation);
}

void SceneRenderer::drawOwn(const engine::Object& o, const View& view, float alpha,
                            float rotation) {
    // The layer holds back this object's own components alone; its children are tested by their
    // own layers.
    if (view.sees(o.layer)) {
        for (const auto& c : o.components()) {
            if (!c->enabled) continue;
            if (const auto* image = dynamic_cast<const engine::Image*>(c.get()))
                drawImage(*image, view, alpha, rotation);
            else if (const auto* text = dynamic_cast<const engine::Text*>(c.get()))
                drawText(*text, view, alpha, rotation);
            else if (const auto* slider = dynamic_cast<const engine::Slider*>(c.get()))
                drawSlider(*slider, view, alpha);
            else if (const auto* raw = dynamic_cast<const engine::RawImage*>(c.get()))
                drawRawImage(*raw, view, alpha);
            else if (const auto* line = dynamic_cast<const engine::LineRenderer*>(c.get()))
                drawLine(*line, view, alpha);
            else if (const auto* system = dynamic_cast<const engine::ParticleSystem*>(c.get()))
                drawParticles(*system, view, alpha);
        }
    }
}

void SceneRenderer::drawImage(const engine::Image& image, const View& view, float alpha,
                              float rotation) {
    SDL_RendererFlip flip;
    const Rect r = upright(image.object().worldRect(), &flip);
    const Color color = faded(view.paint(image.color), alpha);
    if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    // The dim is in the colours of all that was drawn before it.
    if (&image.object() == later_.dim && !view.insideCamera) return;
    if (image.sprite.empty()) {
        // The radius follows the vertical scale, and abs() keeps it positive for a mirrored
        // object.
        const float radius = image.cornerRadius * std::abs(image.object().worldScale().y);
        fillFan(filledPart(roundedRect(r, radius), r, image.fill, image.fillAmount), color, view,
                nullptr, {}, centre(r), rotation);
        return;
    }
    const GlyphTexture* glyph = glyphs_.picture(image.sprite, view.greyed);
    if (!glyph) return;
    const Rect fit = aspectFit(r, glyph->width, glyph->height);
    const float amount =
        image.fill == engine::FillMethod::none ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    // A partial radial fill is no rectangle, so it cannot be cut out with a source rectangle. It
    // goes out as a textured fan, with `fit` as the area the whole picture spans.
    if (image.fill == engine::FillMethod::radial && amount < 1) {
        fillFan(filledPart(roundedRect(fit, 0), fit, image.fill, amount), color, view, glyph, fit,
                centre(r), rotation);
        return;
    }
    SDL_Rect source{0, 0, glyph->width, glyph->height};
    Rect shown = fit;
    // Source and target are cut by the same share, so the picture is uncovered rather than
    // squeezed. A vertical fill grows from the bottom: 64 rows at 0.25 take source rows 48 to 63
    // and the lowest quarter of `fit`.
    if (image.fill == engine::FillMethod::horizontal) {
        source.w = static_cast<int>(std::lround(static_cast<float>(glyph->width) * amount));
        shown.w = fit.w * amount;
    } else if (image.fill == engine::FillMethod::vertical) {
        source.y = static_cast<int>(std::lround(static_cast<float>(glyph->height) * (1 - amount)));
        source.h = glyph->height - source.y;
        shown.y = fit.y + fit.h * (1 - amount);
        shown.h = fit.h * amount;
    }
    copy(*glyph, &source, shown, color, view, rotation, flip, centre(r));
}

void SceneRenderer::drawText(const engine::Text& text, const View& view, float alpha,
                             float rotation) {
    const engine::Object& o = text.object();
    const Rect r = upright(o.worldRect());
    const Color color = faded(view.paint(text.color), alpha);
    // The size is in output pixels, view scale included, so glyphs are made at the size they
    // appear rather than stretched.
    const float own = text.fontSize * std::abs(o.worldScale().y) * view.scale;
    const int pixels =
        static_cast<int>(std::lround(own * (scene_ ? scene_->looks().textScale : 1.0f)));
    if (color.a <= 0 || pixels < 2 || text.text.empty()) return;
    TextStyle style;
    style.pixelSize = pixels;
    // As a text of its own size would shrink: half its rounded pixels.
    style.smallestSize = static_cast<int>(std::lround(own)) / 2;
    style.bold = text.bold;
    style.align = text.align;
    style.wrapWidth = r.w > 0 ? static_cast<int>(std::lround(r.w * view.scale)) : 0;
    style.maxHeight = r.h > 0 ? static_cast<int>(std::lround(r.h * view.scale)) : 0;
    const GlyphTexture* glyph = glyphs_.text(text.text, style, text.color, view.greyed);
    if (!glyph) return;
    if (glyph->overflows) overflowing_.push_back(&o);
    // A text in its own colours takes only the tint of a camera picture and the fading.
    const Color shade = glyph->coloured ? faded(view.tint, alpha * text.color.a) : color;
    // Goes back from texture pixels to canvas units, which copy() multiplies by the view scale
    // again. At scale 2 a 300 pixel wide text is 150 units here and 300 pixels on screen.
    const float w = static_cast<float>(glyph->width) / view.scale;
    const float h = static_cast<float>(glyph->height) / view.scale;
    float x = r.x + (r.w - w) / 2;
    if (text.align == engine::Align::left) x = r.x;
    if (text.align == engine::Align::right) x = r.x + r.w - w;
    copy(*glyph, nullptr, {x, r.y + (r.h - h) / 2, w, h}, shade, view, rotation, SDL_FLIP_NONE,
         centre(r));
}

void SceneRenderer::drawSlider(const engine::Slider& slider, const View& view, float alpha) {
    const Rect r = upright(slider.object().worldRect());
    if (r.w <= 0 || r.h <= 0) return;
    // A bar 20 high gets a radius of 10, which makes its ends round; one 60 high stops at 14. The
    // filled part is cut from this same outline, so its corners match the back's.
    const auto outline = roundedRect(r, std::min(r.h / 2, 14.0f));
    fillFan(filledPart(outline, r, engine::FillMethod::none, 1),
            faded(view.paint(slider.backColor), alpha), view);
    fillFan(filledPart(outline, r, engine::FillMethod::horizontal,
                       std::clamp(slider.normalized(), 0.0f, 1.0f)),
            faded(view.paint(slider.fillColor), alpha), view);
}

void SceneRenderer::drawRawImage(const engine::RawImage& raw, const View& view, float alpha) {
    const Rect r = upright(raw.object().worldRect());
    const Color color = faded(view.paint(raw.color), alpha);
    if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
    fillFan(filledPart(roundedRect(r, 0), r, engine::FillMethod::none, 1),
            multiply(color, kCameraClear), view);
    // Inside a camera picture a raw image shows its clear colour alone, which stops two cameras
    // that see each other's pictures from recursing without end.
    if (view.insideCamera || !scene_) return;
    const engine::Object* eye = scene_->find(raw.source);
    const auto* cam = eye ? eye->get<engine::Camera>() : nullptr;
    if (!cam || !cam->enabled || !eye->activeInHierarchy()) return;

    // The camera looks at its own rectangle, or at one the picture's size around itself.
    const engine::Vec2 size = eye->transform().size;
    const engine::Vec3 at = eye->worldPosition();
    const Rect seen = size.x > 0 && size.y > 0 ? upright(eye->worldRect())
                                               : Rect{at.x - r.w / 2, at.y - r.h / 2, r.w, r.h};
    // The smaller ratio fits all that the camera sees. A view of 800 by 800 in a 400 by 200
    // picture gets k = 0.25 and takes the middle 200 by 200; the clip is the whole picture, so
    // what lies beside the view shows there too.
    const float k = std::min(r.w / seen.w, r.h / seen.h);
    View inner;
    inner.scale = view.scale * k;
    // Chosen so that the centre of what the camera sees falls on the centre of the picture.
    inner.offset = (centre(r) - centre(seen) * k) * view.scale + view.offset;
    // The tint already carries the picture's colour and fading, so the trees below start at alpha
    // 1.
    inner.tint = color;
    inner.cullingMask = cam->cullingMask;
    inner.insideCamera = true;

    // A copy, because setClip() overwrites clip_ and the old clip is needed again at the end.
    const SDL_Rect outer = clip_;
    const Vec2 a = view.toPixel({r.x, r.y});
    const Vec2 b = view.toPixel({r.x + r.w, r.y + r.h});
    const SDL_Rect box{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                       static_cast<int>(std::ceil(b.x - a.x)),
                       static_cast<int>(std::ceil(b.y - a.y))};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&outer, &box, &inside)) return;
    setClip(&inside);
    // The picture shows the other trees (the stage), never the menus it sits in.
    const engine::Object* own = &raw.object();
    while (own->parent())
        own = own->parent();
    for (const engine::Object* root : scene_->roots())
        if (root != own && (leftOut_.empty() || root->name() != leftOut_))
            drawTree(*root, inner, 1.0f, 0.0f);
    setClip(&outer);
}

void SceneRenderer::drawLine(const engine::LineRenderer& line, const View& view, float alpha) {
    const Color color = faded(view.paint(line.color), alpha);
    if (color.a <= 0 || line.points.size() < 2) return;
    // Keeps a line at least one output pixel wide: at a view scale of 0.5 that is 2 canvas units.
    const float width = std::max(line.width, 1.0f / view.scale);
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const Vec2 a{line.points[i].x, line.points[i].y};
        const Vec2 b{line.points[i + 1].x, line.points[i + 1].y};
        fillFan(thickSegment(a, b, width), color, view);
        // Round joints keep thick bends closed.
        if (i > 0) fillFan(disc(a, width / 2), color, view);
    }
}

void SceneRenderer::drawParticles(const engine::ParticleSystem& system, const View& view,
                                  float alpha) {
    const auto& live = particles_.particlesOf(system);
    if (live.empty()) return;
    const GlyphTexture* glyph = glyphs_.picture(system.sprite, view.greyed);
    if (!glyph) return;
    for (const Particle& p : live) {
        // A particle swells by a fifth over its life, so a size of 28 ends at 33.6. A lifetime of
        // zero counts as fully aged and avoids the division.
        const float grow = 1.0f + 0.2f * (p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
        const float s = p.size * grow;
        const Rect box = aspectFit({p.position.x - s / 2, p.position.y - s / 2, s, s}, glyph->width,
                                   glyph->height);
        copy(*glyph, nullptr, box, faded(view.tint, alpha * p.alpha()), view, p.angle,
             SDL_FLIP_NONE, p.position);
    }
}

void SceneRenderer::fillFan(const Fan& fan, Color color, const View& view,
                            const GlyphTexture* texture, Rect uvRect, Vec2 pivot, float rotation) {
    if (fan.empty() || color.a <= 0) return;
    const SDL_Color c = toSdl(shaded(color));
    Fan turned = fan;
    rotate(turned, pivot, rotation);
    // Tests the box around the turned shape in pixels. A shape hidden this way enters neither the
    // batch nor the sum.
    if (!later_.opaque.empty()) {
        Vec2 low = view.toPixel(turned.hub), high = low;
        for (const Vec2 p : turned.ring) {
            const Vec2 px = view.toPixel(p);
            low = {std::min(low.x, px.x), std::min(low.y, px.y)};
            high = {std::max(high.x, px.x), std::max(high.y, px.y)};
        }
        if (hidden({low.x, low.y, high.x - low.x, high.y - low.y})) return;
    }
    // A texture may have see-through pixels whatever the colour's alpha, so a textured fan is
    // always blended.
    const bool opaque = !texture && c.a == 255;
    // A batch goes out with one texture and one blend mode, so a change of either ends it.
    if (texture != fanTexture_ || opaque != fansOpaque_) flushFans();
    fanTexture_ = texture;
    fansOpaque_ = opaque;
    // Texture coordinates come from the unturned point and the position from the turned one, so
    // the picture turns with its shape. With uvRect starting at 100 and 50 wide, a point at 125
    // gets 0.5.
    auto vertex = [&](Vec2 flat, Vec2 placed) {
        const Vec2 px = view.toPixel(placed);
        SDL_Vertex v{{px.x, px.y}, c, {0, 0}};
        if (texture && uvRect.w > 0 && uvRect.h > 0)
            v.tex_coord = {(flat.x - uvRect.x) / uvRect.w, (flat.y - uvRect.y) / uvRect.h};
        return v;
    };
    // Indices count from the start of the shared batch. With the hub at 10 and four ring points
    // the triangles are 10-11-12, 10-12-13 and 10-13-14, and a closed fan adds 10-14-11.
    const int hub = static_cast<int>(fanVertices_.size());
    fanVertices_.push_back(vertex(fan.hub, turned.hub));
    for (std::size_t i = 0; i < fan.ring.size(); ++i)
        fanVertices_.push_back(vertex(fan.ring[i], turned.ring[i]));
    const int n = static_cast<int>(fan.ring.size());
    for (int i = 1; i < n; ++i)
        fanIndices_.insert(fanIndices_.end(), {hub, hub + i, hub + i + 1});
    if (fan.closed) fanIndices_.insert(fanIndices_.end(), {hub, hub + n, hub + 1});
}

void SceneRenderer::flushFans() {
    // Fans too small to form a triangle leave vertices without indices; they are dropped here.
    if (fanIndices_.empty()) {
        fanVertices_.clear();
        return;
    }
    if (looking_) {
        // The serial stands for the texture, so the sum does not hang on where the texture lies in
        // memory.
        sum(fanTexture_ ? fanTexture_->serial : 0);
        sum(fanVertices_.data(), fanVertices_.size());
        sum(fanIndices_.data(), fanIndices_.size());
    } else {
        SDL_Texture* texture = fanTexture_ ? fanTexture_->texture : nullptr;
        if (texture) {
            // copy() leaves its latest colour and alpha on the texture, while here the vertices
            // carry the colour.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        ++counts_.batches;
        counts_.triangles += static_cast<long>(fanIndices_.size() / 3);
        // Opaque shapes need no blending, which a software renderer does through a picture of
        // each triangle's bounding box.
        if (fansOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, texture, fanVertices_.data(),
                           static_cast<int>(fanVertices_.size()), fanIndices_.data(),
                           static_cast<int>(fanIndices_.size()));
        if (fansOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    fanVertices_.clear();
    fanIndices_.clear();
}

void SceneRenderer::copy(const GlyphTexture& glyph, const SDL_Rect* source, Rect canvasRect,
                         Color color, const View& view, float rotation, SDL_RendererFlip flip,
                         Vec2 pivot) {
    const SDL_Color c = toSdl(shaded(color));
    // Returns before the flush, so an invisible copy does not split a batch.
    if (c.a == 0) return;
    // Shapes queued earlier must lie under this copy.
    flushFans();
    // The rectangle turns about the pivot: its centre moves, and it turns about that centre.
    Vec2 middle = centre(canvasRect);
    // With y pointing down, a positive angle turns clockwise, as SDL's copy does: a centre 10 to
    // the right of the pivot ends 10 below it at 90 degrees.
    if (rotation != 0) {
        const float a = rotation * kDegrees;
        const Vec2 d = middle - pivot;
        middle = pivot +
                 Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    }
    const Vec2 at = view.toPixel(middle);
    const float w = canvasRect.w * view.scale, h = canvasRect.h * view.scale;
    const SDL_FRect target{at.x - w / 2, at.y - h / 2, w, h};
    const SDL_FPoint around{w / 2, h / 2};
    const double angle = rotation + view.angle;
    // However it is turned, the copy stays within this of its middle.
    const float reach = std::hypot(w, h) / 2 + 2;
    // This comes ahead of the look as well, so a change wholly under a cover leaves the sum as it
    // was.
    if (!later_.opaque.empty() && hidden({at.x - reach, at.y - reach, 2 * reach, 2 * reach}))
        return;
    if (looking_) {
        // As the software renderer takes it: whole pixels cut off, and no turn or flip is a
        // plain (clipped) scaled copy.
        const int shownW = source ? source->w : glyph.width;
        const int shownH = source ? source->h : glyph.height;
        const bool turned = flip != SDL_FLIP_NONE || std::fmod(angle, 360.0) != 0;
        if (!turned && (static_cast<int>(w) != shownW || static_cast<int>(h) != shownH)) {
            // Takes in partly touched rows: a top of 10.6 and a height of 20.3 give rows 10 up to
            // 32, while the copy ends at 30.9.
            const int top = static_cast<int>(std::floor(target.y));
            scaledCopyRows_.emplace_back(top, top + static_cast<int>(std::ceil(h)) + 1);
        }
        sum(glyph.serial);
        sum(source ? *source : SDL_Rect{});
        sum(target);
        sum(c);
        sum(angle);
        sum(flip);
        return;
    }
    if (confined_) {
        // A band leaves out what lies wholly in the others: the software renderer turns and
        // scales a copy before it clips it.
        const SDL_Rect reached{
            static_cast<int>(std::floor(at.x - reach)), static_cast<int>(std::floor(at.y - reach)),
            static_cast<int>(std::ceil(2 * reach)) + 1, static_cast<int>(std::ceil(2 * reach)) + 1};
        if (!SDL_HasIntersection(&reached, &clip_)) return;
    }
    ++counts_.copies;
    // Set for each copy, since one cached texture can be drawn in different colours.
    SDL_SetTextureColorMod(glyph.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(glyph.texture, c.a);
    SDL_RenderCopyExF(renderer_, glyph.texture, source, &target, angle, &around, flip);
}

} // namespace platform
