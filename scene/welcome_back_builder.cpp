/*
 * Builds a dimmed full-screen panel with a window of texts and two buttons, and wires it to the
 * menu component on the root. The away, earnings and cap texts are built empty and handed to the
 * menu, as is the doubling button. A press travels back to the menu through a reference that is
 * looked up at that moment.
 */
#include "scene/welcome_back_builder.hpp"

#include "economy/welcome_back_menu.hpp"
#include "scene/builder.hpp"

namespace game {
namespace {

// Places in the window count from its centre with y downwards: the title sits at -210 + 38 = -172,
// the buttons at 210 - 58 = 152.
constexpr engine::Vec2 kWindow{440, 420};

} // namespace

WelcomeBackMenu& buildWelcomeBackMenu(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("WelcomeBackMenu", &canvas, {}, full);
    auto& menu = root.add<WelcomeBackMenu>();

    // The first child is the panel the menu shows and hides; it takes every press beneath.
    engine::Image& panel = b.panel("WelcomeBackPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("WelcomeBackWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("Title", w, {0, -kWindow.y / 2 + 38}, {380, 40}, "WELCOME BACK!", 28).bold = true;
    b.picture("WelcomeBackPicture", w, {0, -100}, {80, 80}, "🌙");
    menu.awayText = &b.label("WelcomeBackAway", w, {0, -36}, {400, 28}, "", 20);
    b.label("WelcomeBackHint", w, {0, 0}, {400, 26}, "Meanwhile your fans paid", 18,
            engine::Align::center, Palette::textDim());
    engine::Text& earnings = b.label("WelcomeBackEarnings", w, {0, 44}, {380, 50}, "", 40,
                                     engine::Align::center, Palette::gold());
    earnings.bold = true;
    menu.earningsText = &earnings;
    menu.capText = &b.label("WelcomeBackCap", w, {0, 88}, {400, 24}, "", 16, engine::Align::center,
                            Palette::textDim());

    engine::Button& collect = b.button("WelcomeBackCollect", w, {-104, kWindow.y / 2 - 58},
                                       {196, 64}, "COLLECT", Palette::gold(), 26);
    engine::Button& twice = b.button("WelcomeBackDouble", w, {104, kWindow.y / 2 - 58}, {196, 64},
                                     "×2 📺", Palette::buttonAlt(), 26);
    menu.doubleButton = &twice;
    // The caption is found by the name "Label", so that child must exist on the button with a Text
    // on it; the result is used unchecked.
    engine::Text& caption = *collect.object().find("Label")->get<engine::Text>();
    caption.color = engine::Color::rgb(0x1f1d2b);
    caption.bold = true;
    // Its one way out, also on the back key.
    collect.cancel = true;
    const engine::Ref<WelcomeBackMenu> ref(menu);
    // A press that finds no menu behind the reference does nothing.
    Builder::bind(collect, "WelcomeBackMenu.Collect", [ref] {
        if (WelcomeBackMenu* m = ref.get()) m->Collect();
    });
    Builder::bind(twice, "WelcomeBackMenu.Ads", [ref] {
        if (WelcomeBackMenu* m = ref.get()) m->Ads();
    });

    // The panel is hidden rather than the root, so the object that carries the menu component
    // stays active.
    panel.object().setActive(false);
    return menu;
}

} // namespace game
