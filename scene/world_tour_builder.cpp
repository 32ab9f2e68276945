/*
 * Builds two separate pieces of interface: a dimmed confirm window with its menu component, and a
 * banner with confetti and its cheer component. In both, the component sits on a root that stays
 * active, while the visible part beneath starts hidden. The texts that vary are built empty and
 * handed to the component.
 */
#include "scene/world_tour_builder.hpp"

#include "locations/tour_cheer.hpp"
#include "locations/world_tour_menu.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kWindow{470, 500};

} // namespace

WorldTourMenu& buildWorldTourMenu(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("WorldTourMenu", &canvas, {}, full);
    auto& menu = root.add<WorldTourMenu>();

    engine::Image& panel = b.panel("WorldTourPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("WorldTourWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("WorldTourTitle", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "WORLD TOUR", 26).bold = true;
    b.picture("WorldTourGlobe", w, {0, -120}, {110, 110}, "🌍");
    menu.tourText = &b.label("WorldTourNumber", w, {0, -40}, {400, 34}, "", 24);
    menu.tourText->bold = true;
    menu.bonusText = &b.label("WorldTourBonus", w, {0, 4}, {420, 34}, "", 24, engine::Align::center,
                              Palette::gold());
    menu.bonusText->bold = true;
    // A tall box for several lines: it spans 80 - 48 = 32 to 128, between the bonus line, which
    // ends at 21, and the button, which starts at 158.
    menu.resetText = &b.label("WorldTourReset", w, {0, 80}, {420, 96}, "", 17,
                              engine::Align::center, Palette::textDim());

    engine::Button& go = b.button("WorldTourGo", w, {0, kWindow.y / 2 - 60}, {360, 64}, "🌍 SET OUT",
                                  Palette::button(), 24);
    menu.goButton = &go;
    // Centred at (201, -216) with a side of 44, the button keeps 12 units to the window's top and
    // right edges.
    engine::Button& close = b.button("WorldTourClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34},
                                     {44, 44}, "✕", Palette::buttonAlt(), 24);

    const engine::Ref<WorldTourMenu> ref(menu);
    // Both handlers use the menu without a check, which relies on the buttons living under the
    // root that carries it.
    Builder::bind(go, "WorldTourMenu.SetOut", [ref] { ref->SetOut(); });
    // The back key closes the window and never sets out.
    close.cancel = true;
    Builder::bind(close, "WorldTourMenu.Close", [ref] { ref->Close(); });

    panel.object().setActive(false);
    return menu;
}

TourCheer& buildTourCheer(const Builder& b, engine::Object& canvas) {
    engine::Object& root = b.node("TourCheer", &canvas, {}, {});
    auto& cheer = root.add<TourCheer>();
    // Over the crowd's floor, clear of the band, the counters and the buttons; it takes no press.
    engine::Image& banner =
        b.panel("TourBanner", root, {0, 130}, {440, 110}, Palette::panel(), false);
    banner.cornerRadius = 20;
    banner.object().add<engine::Animation>().clip = clip::kPop;
    cheer.banner = &banner.object();
    cheer.title = &b.label("TourBannerTitle", banner.object(), {0, -20}, {400, 44}, "", 30,
                           engine::Align::center, Palette::gold());
    cheer.title->bold = true;
    cheer.line = &b.label("TourBannerLine", banner.object(), {0, 26}, {400, 30}, "", 20);
    // The confetti hang on the root, not on the banner, so showing or hiding the banner leaves
    // them alone. They form two mirrored pairs, the inner one 10 units higher.
    cheer.confetti = {&b.confetti(root, {-200, 80}, "🎊"), &b.confetti(root, {200, 80}, "🎉"),
                      &b.confetti(root, {-100, 70}, "✨"), &b.confetti(root, {100, 70}, "🎊")};
    banner.object().setActive(false);
    return cheer;
}

} // namespace game
