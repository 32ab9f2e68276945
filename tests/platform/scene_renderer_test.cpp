/*
 * Checks what the scene renderer puts on the picture by reading pixels back from memory, with no
 * window. A typical test builds a scene, often with panel, draws it through Offscreen and compares
 * single pixels with near, so the sampled coordinates depend on the rectangles set up above them.
 * The scene is read anew at each draw, which lets a test change it and draw again. Where pixels
 * can't tell, the tests ask the renderer for its counts, letterbox or overflowing texts. The glyph
 * cache and the missing font are tested on a bare surface and renderer instead.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Color;

// Draws into a plain surface with the software renderer, as the screenshot does.
class Offscreen {
public:
    // Members initialise in the order they are declared, and each needs the one before it: the
    // renderer draws into the surface, and draw_ draws through the renderer. The default size
    // equals the canvas, so scene coordinates and pixel coordinates are the same numbers.
    explicit Offscreen(int w = 540, int h = 960)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(SDL_CreateSoftwareRenderer(surface_)), draw_(renderer_) {}
    ~Offscreen() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    void draw(const engine::Scene& scene) {
        draw_.draw(scene);
        // SDL may queue render commands, and presenting carries them out; the pixels that at reads
        // are up to date only after this.
        SDL_RenderPresent(renderer_);
    }
    // Reads one pixel straight from the surface's memory. The caller must keep x and y inside the
    // surface, as nothing here checks them.
    SDL_Color at(int x, int y) const {
        // The pitch is a row's length in bytes and may include padding, so the row is found with a
        // byte pointer and only then read as 32-bit pixels, the width of the format chosen in the
        // constructor.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        SDL_Color c;
        SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    const platform::SceneRenderer& renderer() const { return draw_; }
    void advance(const engine::Scene& scene) { draw_.advance(scene); }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    platform::SceneRenderer draw_;
};

// Takes the rectangle by its top left corner in canvas coordinates, while a transform is placed by
// its centre: {100, 100, 200, 200} puts the object at (200, 200). The rectangle is in canvas
// coordinates for a child too, so tests can sample it without adding up parents.
engine::Image& panel(engine::Scene& scene, const char* name, engine::Rect r, Color color,
                     engine::Object* parent = nullptr) {
    engine::Object& o = scene.create(name, parent);
    o.transform().localPosition = {r.x + r.w / 2, r.y + r.h / 2, 0};
    // A child's position is relative to its parent. A window centred at (200, 200) under a
    // full-canvas parent centred at (270, 480) gets the local position (-70, -280) and still
    // appears where the rectangle says.
    if (parent) o.transform().localPosition = o.transform().localPosition - parent->worldPosition();
    o.transform().size = {r.w, r.h};
    engine::Image& image = o.add<engine::Image>();
    image.color = color;
    return image;
}

// Compares each channel on its own, with the tolerance included, to allow for rounding in
// blending. Alpha is not compared.
bool near(SDL_Color c, int r, int g, int b, int tolerance = 3) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

const Color kRed{1, 0, 0, 1};

// The weights add up to 1, so a grey keeps its level apart from truncation. Pure red gives 76 and
// pure blue 29, which the button test uses as upper bounds.
int greyLevelOf(SDL_Color c) {
    return static_cast<int>(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);
}
const Color kBlue{0, 0, 1, 1};

TEST(SceneRenderer, DrawsInTreeOrderOnTheBackground) {
    engine::Scene scene;
    panel(scene, "Red", {100, 100, 200, 200}, kRed);
    panel(scene, "Blue", {200, 200, 200, 200}, kBlue); // later: on top
    Offscreen out;
    out.draw(scene);
    // Red covers 100 to 300 both ways and blue 200 to 400. The three points lie in red alone, in
    // the overlap and in blue alone, so only the middle one depends on the drawing order.
    EXPECT_TRUE(near(out.at(150, 150), 255, 0, 0));
    EXPECT_TRUE(near(out.at(250, 250), 0, 0, 255));
    EXPECT_TRUE(near(out.at(350, 350), 0, 0, 255));
    const SDL_Color bg = out.at(20, 900);
    EXPECT_FALSE(near(bg, 255, 0, 0));
    EXPECT_FALSE(near(bg, 0, 0, 255));
}

TEST(SceneRenderer, SkipsWhatIsOffDisabledCulledOrFadedOut) {
    engine::Scene scene;
    // The background is sampled from an empty scene rather than written down as a colour, so the
    // test holds whatever the renderer clears the picture to.
    const SDL_Color background = [] {
        engine::Scene empty;
        Offscreen out;
        out.draw(empty);
        return out.at(50, 50);
    }();
    panel(scene, "Inactive", {0, 0, 100, 100}, kRed).object().setActive(false);
    panel(scene, "Disabled", {100, 0, 100, 100}, kRed).enabled = false;
    panel(scene, "Culled", {200, 0, 100, 100}, kRed).object().layer = 3;
    engine::Image& faded = panel(scene, "Faded", {300, 0, 100, 100}, kRed);
    // A group on the object itself fades it out completely; further down, the half-faded panel
    // gets its alpha from a group on its parent.
    faded.object().add<engine::CanvasGroup>().alpha = 0;
    engine::Object& group = scene.create("Group");
    group.add<engine::CanvasGroup>().alpha = 0.5f;
    panel(scene, "Half", {400, 0, 100, 100}, Color{1, 1, 1, 1}, &group);

    // The main camera hides layer 3; a camera that feeds a picture does not count.
    scene.create("AvatarCam").add<engine::Camera>().cullingMask = 0;
    engine::Object& avatar = scene.create("Avatar");
    avatar.add<engine::RawImage>().source = "AvatarCam";
    // This camera comes after the one with an empty mask. If the renderer took the first camera it
    // met, nothing would be drawn, and the half-faded panel checked below would be missing.
    scene.create("MainCamera").add<engine::Camera>().cullingMask = ~(1 << 3);

    Offscreen out;
    out.draw(scene);
    for (int x : {50, 150, 250, 350})
        EXPECT_TRUE(near(out.at(x, 50), background.r, background.g, background.b)) << x;
    // White at half alpha over the background gives the mean of the two, channel by channel. This
    // also proves that panels are drawn at all, which the four checks for bare background can't.
    const SDL_Color half = out.at(450, 50);
    EXPECT_TRUE(
        near(half, (255 + background.r) / 2, (255 + background.g) / 2, (255 + background.b) / 2));
}

TEST(SceneRenderer, DrawsMovingObjectsInTheirPoseWithWhatIsBeneath) {
    engine::Scene scene;
    // Motions are registered by name, and a component picks one through its clip, so these names
    // must match the strings assigned below.
    scene.motions().add("Shift", [](const engine::MotionInput&) {
        engine::Pose p;
        p.offset = {200, 0};
        return p;
    });
    scene.motions().add("Grow", [](const engine::MotionInput& in) {
        engine::Pose p;
        p.scale = in.animation ? 2.0f : 1.0f; // only while the animation plays
        return p;
    });
    engine::Image& moved = panel(scene, "Moved", {100, 100, 100, 100}, kRed);
    moved.object().add<engine::Motion>().clip = "Shift";
    // The child has no motion of its own. Its place, 100 to 200 across, becomes 300 to 400 only
    // through the parent's offset of 200, hence the sample at x 350.
    panel(scene, "Child", {100, 250, 100, 50}, kBlue, &moved.object());
    engine::Image& grown = panel(scene, "Grown", {100, 500, 100, 100}, kRed);
    auto& grow = grown.object().add<engine::Animation>();
    grow.clip = "Grow";
    grow.play();
    engine::Image& tinted = panel(scene, "Tinted", {100, 700, 100, 100}, Color{1, 1, 1, 1});
    tinted.object().add<engine::CanvasGroup>().tint = Color{0, 1, 0, 1};

    Offscreen out;
    out.draw(scene);
    EXPECT_FALSE(near(out.at(150, 150), 255, 0, 0)) << "left its place";
    EXPECT_TRUE(near(out.at(350, 150), 255, 0, 0)) << "drawn where the pose moved it";
    EXPECT_TRUE(near(out.at(350, 275), 0, 0, 255)) << "the child moves along";
    // The panel spans 100 to 200 across with its centre at 150. Doubled about that centre it spans
    // 50 to 250, so x 60 is red only while the scale applies.
    EXPECT_TRUE(near(out.at(60, 550), 255, 0, 0)) << "twice the size about its centre";
    // The tint multiplies the panel's colour: white times green leaves green.
    EXPECT_TRUE(near(out.at(150, 750), 0, 255, 0));

    // The same picture is drawn again without a frame in between, so the stop must show at the
    // very next draw, and the larger shape from the first draw must be gone.
    grow.stop();
    out.draw(scene);
    EXPECT_FALSE(near(out.at(60, 550), 255, 0, 0));
    EXPECT_TRUE(near(out.at(150, 550), 255, 0, 0));
}

// A panel's dim and window over the stage: the picture of a dim drawn over everything, but
// neither the dim's own pass nor what the window hides is sent to the renderer.
TEST(SceneRenderer, DrawsADimmedPanelWithoutPassesOverWhatItHides) {
    const Color kGreen{0, 1, 0, 0.5f};
    const Color kWhite{1, 1, 1, 1};
    struct Drawn {
        SDL_Color red, beside, window, background;
        long triangles;
    };
    // Each call builds its own scene and picture, and the colours are copied out before both go.
    // The blue square, 150 to 200 both ways, lies wholly inside the opaque window, 120 to 280, so
    // it can add triangles but never change a pixel.
    const auto draw = [&](bool dim, bool hiddenBlue) {
        engine::Scene scene;
        panel(scene, "Red", {100, 100, 300, 300}, kRed);
        panel(scene, "Green", {300, 150, 150, 100}, kGreen); // partly beside the window
        if (hiddenBlue) panel(scene, "Blue", {150, 150, 50, 50}, kBlue);
        engine::Object* over = nullptr;
        if (dim) over = &panel(scene, "Dim", {0, 0, 540, 960}, Color{0, 0, 0, 0.6f}).object();
        panel(scene, "Window", {120, 120, 160, 160}, kWhite, over);
        Offscreen out;
        out.draw(scene);
        // In order: red below the window, half-transparent green over the bare background to the
        // right of red, the window above the hidden blue, and untouched background.
        return Drawn{out.at(250, 350), out.at(420, 200), out.at(160, 160), out.at(20, 900),
                     out.renderer().counts().triangles};
    };
    const Drawn plain = draw(false, false);
    const Drawn dimmed = draw(true, true);
    const auto darker = [](SDL_Color c) {
        // Black at alpha 0.6 leaves 0.4 of what is beneath it, so a full channel of 255 becomes
        // 102.
        return SDL_Color{static_cast<Uint8>(c.r * 0.4f), static_cast<Uint8>(c.g * 0.4f),
                         static_cast<Uint8>(c.b * 0.4f), 255};
    };
    // Naming std::pair in the first entry settles the list's element type; the bare braces after
    // it rely on that.
    for (auto [got, was] : {std::pair{dimmed.red, plain.red},
                            {dimmed.beside, plain.beside},
                            {dimmed.background, plain.background}}) {
        const SDL_Color want = darker(was);
        EXPECT_TRUE(near(got, want.r, want.g, want.b, 2))
            << int{got.r} << "," << int{got.g} << "," << int{got.b};
    }
    EXPECT_TRUE(near(dimmed.window, 255, 255, 255));
    // Pixels can't show that a hidden square was drawn and then covered, so the triangle counts
    // are compared. The dimmed scene holds two more panels, yet must cost no more than the plain
    // one.
    EXPECT_EQ(dimmed.triangles, plain.triangles) << "the dim or the hidden blue was drawn";
}

TEST(SceneRenderer, FillsShowTheirShare) {
    engine::Scene scene;
    engine::Image& bar = panel(scene, "Bar", {100, 100, 200, 40}, kRed);
    bar.fill = engine::FillMethod::horizontal;
    bar.fillAmount = 0.5f;
    engine::Slider& slider = scene.create("Slider").add<engine::Slider>();
    // The slider is placed by its centre, so it spans 100 to 300 across. A value of 0.25 fills it
    // up to 150, which puts x 130 in the fill and x 250 in the back colour.
    slider.object().transform().localPosition = {200, 300, 0};
    slider.object().transform().size = {200, 40};
    slider.value = 0.25f;
    slider.fillColor = kBlue;
    slider.backColor = Color{0, 1, 0, 1};
    Offscreen out;
    out.draw(scene);
    // Half of the 200 wide bar is filled from the left, from 100 to 200, so 150 is inside the fill
    // and 250 beyond it.
    EXPECT_TRUE(near(out.at(150, 120), 255, 0, 0));
    EXPECT_FALSE(near(out.at(250, 120), 255, 0, 0));
    EXPECT_TRUE(near(out.at(130, 300), 0, 0, 255));
    EXPECT_TRUE(near(out.at(250, 300), 0, 255, 0));
}

TEST(SceneRenderer, LetterboxesTheCanvasIntoAWideOutput) {
    engine::Scene scene;
    panel(scene, "Everything", {0, 0, 540, 960}, kRed);
    Offscreen out(1080, 960);
    out.draw(scene);
    // The output is as tall as the canvas, so the scale is 1 and the spare width is split evenly:
    // (1080 - 540) / 2 = 270. The canvas then covers x 270 to 810.
    EXPECT_FLOAT_EQ(out.renderer().letterbox().offset.x, 270);
    EXPECT_TRUE(near(out.at(100, 480), 0, 0, 0)); // the bar
    EXPECT_TRUE(near(out.at(540, 480), 255, 0, 0));
    EXPECT_TRUE(near(out.at(1000, 480), 0, 0, 0));
}

TEST(SceneRenderer, DrawsTextsAndColourEmojiAlsoWithinTexts) {
    engine::Scene scene;
    auto label = [&](const char* text, float y) {
        engine::Object& o = scene.create(text);
        o.transform().localPosition = {270, y, 0};
        o.transform().size = {400, 80};
        engine::Text& t = o.add<engine::Text>();
        t.text = text;
        t.fontSize = 48;
        t.color = Color{1, 1, 1, 1};
    };
    label("RECORD", 200);
    label("🎸 GO", 760); // the guitar keeps its colours in a white text
    engine::Object& picture = scene.create("Guitar");
    picture.transform().localPosition = {270, 480, 0};
    picture.transform().size = {200, 200};
    picture.add<engine::Image>().sprite = "🎸";
    Offscreen out;
    out.draw(scene);

    // Counts the pixels of a band that satisfy wanted. The bands below are the objects' boxes: a
    // label at y 200 with a height of 80 covers 160 to 240, and x 70 to 470.
    auto countIn = [&](int top, int height, int left, int width, auto wanted) {
        int n = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                n += wanted(out.at(x, y));
        return n;
    };
    auto white = [](SDL_Color c) { return near(c, 255, 255, 255, 10); };
    auto red = [](SDL_Color c) { return c.r > 150 && c.g < 100; }; // the guitar's body
    EXPECT_GT(countIn(160, 80, 70, 400, white), 500);
    // Shows that red pixels come from the emoji and not from the edges of white letters, which
    // gives the red counts below their meaning.
    EXPECT_EQ(countIn(160, 80, 70, 400, red), 0);
    EXPECT_GT(countIn(380, 200, 170, 200, red), 500);
    EXPECT_GT(countIn(720, 80, 70, 400, white), 200);
    EXPECT_GT(countIn(720, 80, 70, 400, red), 50);
}

TEST(SceneRenderer, GreysAButtonThatIsNotInteractableWithAllItHolds) {
    engine::Scene scene;
    auto button = [&](const char* name, float x, bool interactable, engine::Object* parent) {
        engine::Image& face = panel(scene, name, {x, 100, 100, 100}, kBlue, parent);
        face.object().add<engine::Button>().interactable = interactable;
        // The label covers only the middle 50 by 50 of the face, so 10 in from the left edge hits
        // the face and 50 in hits the label.
        panel(scene, "Label", {x + 25, 125, 50, 50}, kRed, &face.object());
        return &face.object();
    };
    button("Live", 0, true, nullptr);
    button("Off", 150, false, nullptr);
    // One within another is greyed once, not twice.
    engine::Object& outer = panel(scene, "Outer", {300, 300, 200, 200}, Color{0, 0, 0, 0}).object();
    // The outer face is fully transparent and adds no colour, but its button is off, so the inner
    // one has two reasons to be greyed.
    outer.add<engine::Button>().interactable = false;
    button("Inner", 300, false, &outer);

    Offscreen out;
    out.draw(scene);
    EXPECT_TRUE(near(out.at(10, 150), 0, 0, 255)) << "a live button keeps its colour";
    EXPECT_TRUE(near(out.at(50, 150), 255, 0, 0)) << "and so does what it holds";
    auto greyed = [](SDL_Color c, SDL_Color colour) {
        // Grey means three equal channels. The level must stay above near-black and below the
        // colour's own grey level, so a greyed blue has to land between 11 and 28.
        return c.r == c.g && c.g == c.b && c.r > 10 && c.r < greyLevelOf(colour);
    };
    for (int x : {160, 310}) {
        EXPECT_TRUE(greyed(out.at(x, 150), {0, 0, 255, 255})) << x;
        EXPECT_TRUE(greyed(out.at(x + 40, 150), {255, 0, 0, 255})) << x;
    }
    // A second greying would make the nested button darker than the single one, so equal levels
    // prove that it happened once.
    EXPECT_EQ(out.at(160, 150).r, out.at(310, 150).r);
    EXPECT_EQ(out.at(200, 150).r, out.at(350, 150).r);
}

TEST(SceneRenderer, KeepsALongNumberOnOneLineOfItsBox) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the cache's life before the renderer it was built on is destroyed.
        platform::GlyphCache glyphs(renderer, {});
        platform::TextStyle style;
        style.pixelSize = 22;
        style.wrapWidth = 118; // a price button's caption, tall enough for two lines
        style.maxHeight = 58;
        // A single digit gives the height of one line. This pointer is read again after further
        // calls to text, so the test relies on earlier results staying valid.
        const platform::GlyphTexture* one = glyphs.text("8", style, Color{1, 1, 1, 1});
        const platform::GlyphTexture* price = glyphs.text("1332000.0M", style, Color{1, 1, 1, 1});
        ASSERT_TRUE(one && price);
        EXPECT_LE(price->width, style.wrapWidth);
        EXPECT_LE(price->height, one->height) << "the number broke onto a second line";
        // Words still wrap between them.
        const platform::GlyphTexture* words =
            glyphs.text("New Gold Sandals at lvl 2", style, Color{1, 1, 1, 1});
        ASSERT_TRUE(words);
        EXPECT_GT(words->height, one->height);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// Large text: a text with room grows by the chosen scale; one without room shrinks only as far
// as it would at its own size, and one that cannot fit even then is reported.
TEST(SceneRenderer, LargeTextGrowsWhereItHasRoomAndTellsWhatSpills) {
    engine::Scene scene;
    auto label = [&](const char* name, const char* text, float y, engine::Vec2 box) {
        engine::Object& o = scene.create(name);
        o.transform().localPosition = {270, y, 0};
        o.transform().size = box;
        engine::Text& t = o.add<engine::Text>();
        t.text = text;
        t.fontSize = 40;
        t.color = Color{1, 1, 1, 1};
    };
    label("Roomy", "HI", 100, {500, 120});
    label("Tight", "A longer caption", 300, {330, 50});
    label("Spilling", "Far too long for this", 500, {90, 20});
    // The rows the white ink covers within a band of the picture.
    auto inkRows = [](Offscreen& out, int top, int bottom) {
        int rows = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 540; ++x)
                if (near(out.at(x, y), 255, 255, 255, 60)) {
                    // A row counts once however many of its pixels are lit, so the result measures
                    // the height of the ink, not its amount.
                    ++rows;
                    break;
                }
        return rows;
    };
    Offscreen normal;
    normal.draw(scene);
    EXPECT_EQ(normal.renderer().overflowingTexts().size(), 1u);
    // The same scene is drawn again with only the scale changed, so a difference between the two
    // pictures comes from the scale.
    scene.looks().textScale = engine::kLargeTextScale;
    Offscreen large;
    large.draw(scene);
    EXPECT_GT(inkRows(large, 40, 160), inkRows(normal, 40, 160) * 6 / 5);
    EXPECT_LE(inkRows(large, 275, 325), 50) << "the tight one stays in its box";
    // Stops the test before the next line would index an empty list.
    ASSERT_EQ(large.renderer().overflowingTexts().size(), 1u);
    EXPECT_EQ(large.renderer().overflowingTexts()[0]->name(), "Spilling");
}

// Less motion: a playing particle system shows nothing, and shows again once motion is back.
TEST(SceneRenderer, HeldStillParticlesDoNotFly) {
    engine::Scene scene;
    engine::Object& o = scene.create("Confetti");
    o.transform().localPosition = {270, 480, 0};
    o.transform().size = {60, 20};
    auto& fx = o.add<engine::ParticleSystem>();
    fx.sprite = "🎉";
    fx.loop = true;
    fx.rate = 30;
    fx.play();
    Offscreen out;
    // What a draw puts on the picture: only particles here.
    auto shown = [&] {
        // Time has to pass before the draw: the scene moves on, the renderer advances on that
        // scene, and then the picture is drawn. The counts are expected to cover the latest draw
        // alone, otherwise the zeros below could not follow a draw that showed something.
        scene.frame(0.1f);
        out.advance(scene);
        out.draw(scene);
        return out.renderer().counts().copies + out.renderer().counts().triangles;
    };
    EXPECT_GT(shown(), 0);
    scene.looks().stillMotion = true;
    EXPECT_EQ(shown(), 0);
    // Another step checks that nothing builds up while motion is held still. The system is not
    // played again afterwards, so it must still be running when motion returns.
    EXPECT_EQ(shown(), 0);
    scene.looks().stillMotion = false;
    EXPECT_GT(shown(), 0);
}

TEST(SceneRenderer, ReportsAMissingFontByItsFile) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    platform::FontFiles files;
    files.bold = "/nonexistent/Bold.ttf";
    try {
        // The fonts are expected to be opened by the constructor, so the error has to come from
        // here and not from the first text drawn.
        platform::SceneRenderer draw(renderer, files);
        // This records the failure without leaving the function, so the renderer and surface are
        // released on either path.
        ADD_FAILURE() << "a missing font went unnoticed";
    } catch (const platform::FontError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Bold.ttf"), std::string::npos);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

} // namespace
