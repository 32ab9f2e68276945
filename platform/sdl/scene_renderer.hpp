#pragma once
// Draws an engine scene with SDL, in tree order: images (colours, rounded corners, fills,
// emoji sprites), texts, sliders, raw images (a camera's view of the stage), particles and
// lines; canvas groups fade and tint everything beneath them, a button that is not
// interactable is drawn greyed with all it holds, and the main camera's culling mask hides
// layers. Objects with a motion (motion.hpp) are drawn in the pose of their clip,
// in time with the music's beat. The 540 x 960 canvas is letterboxed into the renderer's
// output.

#include "platform/engine.hpp"
#include "platform/sdl/beat_clock.hpp"
#include "platform/sdl/glyph_cache.hpp"
#include "platform/sdl/later_covers.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/particle_effects.hpp"
#include "platform/sdl/shapes.hpp"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SceneRenderer {
public:
    // Throws FontError when a font file cannot be opened.
    explicit SceneRenderer(SDL_Renderer* renderer, const FontFiles& fonts = {});

    // Moves the particles and the beat clock by the scene's last frame: once after every
    // frame the scene plays, drawn or not, so that they keep time with the game.
    void advance(const engine::Scene& scene);
    // Draws the scene as it stands; the caller presents it.
    void draw(const engine::Scene& scene);
    // Between these two, draws put nothing on the screen and only sum up what they would
    // draw: equal sums are the same picture, so a window can leave an unchanged one standing.
    void startLook();
    std::uint64_t endLook();
    // Where the canvas lies in the output, as of the last draw.
    const Letterbox& letterbox() const { return letterbox_; }
    // How the next draws frame the canvas: magnified by `zoom` about the canvas point
    // `centre`, which comes to the middle (a film's camera). The letterbox stays as it is.
    void setFraming(float zoom, engine::Vec2 centre);
    // What the last draw sent to the renderer: texture copies, triangles of shapes and the
    // calls that drew the triangles.
    struct DrawCounts {
        long copies = 0;
        long triangles = 0;
        long batches = 0;
    };
    const DrawCounts& counts() const { return counts_; }
    // The texts of the last draw that spill out of their boxes even at their smallest size.
    const std::vector<const engine::Object*>& overflowingTexts() const { return overflowing_; }
    // Leaves the scene's root of this name out of every draw (a film shows no test ads).
    void leaveOut(std::string rootName) { leftOut_ = std::move(rootName); }
    // Draws another scene's objects over the last draw, unframed and on no background: an
    // overlay that is no part of the scene below.
    void drawOver(const engine::Scene& overlay);
    // Draws touch only these output rows (none outside them, not even the clear), so that
    // renderers over one picture can draw its bands at once. Looks ignore it.
    void confineTo(SDL_Rect rows) { confined_ = rows; }
    // Output rows [first, end) of each copy the last look would have scaled without turning
    // it: the software renderer scales a clipped copy from a rounded part of its source, so a
    // band's edge through one would draw it differently.
    const std::vector<std::pair<int, int>>& scaledCopyRows() const { return scaledCopyRows_; }

private:
    // How canvas pixels reach output pixels (turned, scaled and moved), and what is drawn on
    // the way.
    struct View {
        float scale = 1;
        engine::Vec2 offset;
        float angle = 0; // degrees, clockwise on screen
        float cosA = 1, sinA = 0;
        engine::Color tint{1, 1, 1, 1};
        bool greyed = false; // within a button that is not interactable
        int cullingMask = ~0;
        bool insideCamera = false; // no pictures within pictures
        engine::Vec2 turn(engine::Vec2 p) const {
            return {p.x * cosA - p.y * sinA, p.x * sinA + p.y * cosA};
        }
        engine::Vec2 toPixel(engine::Vec2 p) const { return turn(p) * scale + offset; }
        bool sees(int layer) const {
            return layer < 0 || layer > 31 || ((cullingMask >> layer) & 1);
        }
        // A colour as drawn in this view: greyed when it is, then tinted.
        engine::Color paint(engine::Color c) const;
        // This view with a pose applied about `pivot` (canvas pixels) beneath it.
        View posed(engine::Vec2 pivot, const engine::Pose& pose) const;
    };

    void drawTree(const engine::Object& o, const View& view, float alpha, float rotation);
    // The pose of the object's motion and playing animation; null when it has none.
    std::optional<engine::Pose> poseOf(const engine::Object& o) const;
    void drawOwn(const engine::Object& o, const View& view, float alpha, float rotation);
    void drawImage(const engine::Image& image, const View& view, float alpha, float rotation);
    void drawText(const engine::Text& text, const View& view, float alpha, float rotation);
    void drawSlider(const engine::Slider& slider, const View& view, float alpha);
    void drawRawImage(const engine::RawImage& raw, const View& view, float alpha);
    void drawLine(const engine::LineRenderer& line, const View& view, float alpha);
    void drawParticles(const engine::ParticleSystem& system, const View& view, float alpha);
    // The keyboard's focus ring around a control.
    void drawFocusRing(engine::Rect r, const View& view);

    // Fills a fan given in canvas pixels; with a texture, `uvRect` is the canvas rectangle the
    // whole texture covers. The fan is turned around `pivot` first.
    // Fans of one texture in a row go to the renderer as one batch.
    void fillFan(const Fan& fan, engine::Color color, const View& view,
                 const GlyphTexture* texture = nullptr, engine::Rect uvRect = {},
                 engine::Vec2 pivot = {}, float rotation = 0);
    void flushFans();
    // Sums up what a draw in a look would have done.
    template <typename T> void sum(const T* data, std::size_t count);
    template <typename T> void sum(const T& value) { sum(&value, 1); }
    void copy(const GlyphTexture& glyph, const SDL_Rect* source, engine::Rect canvasRect,
              engine::Color color, const View& view, float rotation, SDL_RendererFlip flip,
              engine::Vec2 pivot);
    void setClip(const SDL_Rect* clip);
    // A colour darkened as the dim to come will darken it.
    engine::Color shaded(engine::Color c) const;
    // The draw has come to this object: what it covers is drawn from now on.
    void reach(const engine::Object& o);
    // Whether a box of output pixels will be painted over by a cover to come.
    bool hidden(const SDL_FRect& box) const;

    SDL_Renderer* renderer_;
    GlyphCache glyphs_;
    ParticleEffects particles_;
    BeatClock beat_;
    const engine::Scene* scene_ = nullptr;
    const engine::Scene* lastScene_ = nullptr;
    Letterbox letterbox_;
    float zoom_ = 1;
    engine::Vec2 framedCentre_{engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    SDL_Rect canvas_{};
    SDL_Rect clip_{};
    const GlyphTexture* fanTexture_ = nullptr;
    bool fansOpaque_ = false;
    std::vector<SDL_Vertex> fanVertices_;
    std::vector<int> fanIndices_;
    std::string leftOut_;
    LaterCovers later_;
    float shade_ = 1;
    std::optional<SDL_Rect> confined_;
    std::vector<std::pair<int, int>> scaledCopyRows_;
    DrawCounts counts_;
    std::vector<const engine::Object*> overflowing_;
    bool looking_ = false;
    std::uint64_t look_ = 0;
};

} // namespace platform
