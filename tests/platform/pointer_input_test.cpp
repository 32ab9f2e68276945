/*
 * Feeds hand-made SDL mouse and finger events to PointerInput and checks the pointer state that
 * comes out, mostly by counting the presses of a button in a real scene. Events go in through
 * handle together with the geometry that maps their positions onto the canvas. A later apply
 * writes one frame's worth of state into an engine pointer, and the scene's own frame then acts on
 * it. A test therefore handles its events first, applies once per frame, and runs the scene after
 * that.
 */
#include "platform/sdl/pointer_input.hpp"

#include <gtest/gtest.h>

namespace {

using platform::PointerInput;
using platform::ScreenGeometry;

// SDL_Event is a union, so only the member that belongs to the type is filled. Every type other
// than motion is taken as a left button event.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, so 0.5, 0.5 is its middle whatever its
// size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Window, pixels and canvas are all 540 x 960 here, so the scale is 1, there are no bars, and
// event coordinates equal canvas coordinates.
const ScreenGeometry kPlain = ScreenGeometry::of({540, 960}, {540, 960});

// A button in the middle of the canvas that counts its presses.
struct ButtonScene {
    engine::Scene scene;
    int presses = 0;
    ButtonScene() {
        engine::Object& o = scene.create("Play");
        o.transform().localPosition = {270, 480, 0};
        o.transform().size = {200, 80};
        o.add<engine::Image>();
        // The handler captures this, so a ButtonScene has to stay where it was built.
        o.add<engine::Button>().onClick().add([this] { ++presses; });
    }
    void frame(PointerInput& input) {
        input.apply(scene.pointer());
        scene.frame(1.0f / 60);
    }
};

TEST(PointerInput, AQuickClickWithinOneFramePressesTheButtonUnderIt) {
    ButtonScene s;
    PointerInput input;
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480), kPlain);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 272, 482), kPlain);
    input.apply(s.scene.pointer());
    EXPECT_TRUE(s.scene.pointer().down);
    EXPECT_TRUE(s.scene.pointer().up);
    // The release has already arrived, so down and up are both reported in this frame but held is
    // not.
    EXPECT_FALSE(s.scene.pointer().held);
    s.scene.frame(1.0f / 60);
    EXPECT_EQ(s.presses, 1);

    // A click beside the button does nothing.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 20), kPlain);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 20, 20), kPlain);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
}

TEST(PointerInput, ASecondClickInTheSameFrameWaitsForTheNext) {
    ButtonScene s;
    PointerInput input;
    for (int i = 0; i < 2; ++i) {
        input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480), kPlain);
        input.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480), kPlain);
    }
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
    // No new events came in: this press is the second click, kept back by the first apply. The
    // third frame shows that it is not replayed.
    s.frame(input);
    EXPECT_EQ(s.presses, 2);
    s.frame(input);
    EXPECT_EQ(s.presses, 2);
}

TEST(PointerInput, HoldsAcrossFramesAndFollowsMotion) {
    PointerInput input;
    engine::Pointer p;
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100), kPlain);
    input.apply(p);
    EXPECT_TRUE(p.down && p.held);
    input.handle(mouse(SDL_MOUSEMOTION, 150, 300), kPlain);
    input.apply(p);
    // The down flag lasts for one apply; held stays until the release.
    EXPECT_FALSE(p.down);
    EXPECT_TRUE(p.held);
    EXPECT_EQ(p.position, (engine::Vec2{150, 300}));
    input.handle(mouse(SDL_MOUSEBUTTONUP, 150, 300), kPlain);
    input.apply(p);
    EXPECT_TRUE(p.up);
    EXPECT_FALSE(p.held);
}

TEST(PointerInput, ClicksInALetterboxedWindowLandOnTheCanvas) {
    ButtonScene s;
    PointerInput input;
    // Twice as wide as the canvas: bars of 270 points on both sides.
    const auto wide = ScreenGeometry::of({1080, 960}, {1080, 960});
    // The left bar is 270 wide at scale 1, so window x 540 becomes canvas x 270, the button's
    // centre.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 540, 480), wide);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 540, 480), wide);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
    // This becomes canvas x 0. Without the bar's offset it would be 270 and press the button.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480), wide); // left of the canvas's centre
    input.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480), wide);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
}

TEST(PointerInput, TheFirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
    ButtonScene s;
    PointerInput input;
    input.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), kPlain);
    // SDL marks the mouse events it makes up from touches with this id. Counting them too would
    // turn one tap into two presses.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID), kPlain);
    input.handle(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kPlain); // a second finger
    input.handle(finger(SDL_FINGERUP, 8, 0.1f, 0.1f), kPlain);
    input.handle(finger(SDL_FINGERUP, 7, 0.5f, 0.5f), kPlain);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID), kPlain);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
}

TEST(PointerInput, APanelDrawnAboveTheButtonTakesTheClick) {
    ButtonScene s;
    engine::Object& dimmer = s.scene.create("Dimmer");
    dimmer.transform().localPosition = {270, 480, 0};
    dimmer.transform().size = {540, 960};
    // The dimmer covers the whole canvas and was created after the button.
    dimmer.add<engine::Image>().raycastTarget = true;
    PointerInput input;
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480), kPlain);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480), kPlain);
    s.frame(input);
    EXPECT_EQ(s.presses, 0);
    dimmer.get<engine::Image>()->raycastTarget = false; // a picture that lets clicks through
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 270, 480), kPlain);
    input.handle(mouse(SDL_MOUSEBUTTONUP, 270, 480), kPlain);
    s.frame(input);
    EXPECT_EQ(s.presses, 1);
}

} // namespace
