/*
 * Builds the ad settings panel and wires four buttons to the menu's methods. The root carries the
 * menu component, and its first child, a dim full-canvas panel, holds the window and starts
 * hidden. The opening button hangs under the play menu's first child instead, so it is shown and
 * hidden with that object.
 */
#include "scene/ads_settings_builder.hpp"

#include "economy/cash_play_menu.hpp"
#include "rewards/ads_settings_menu.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kWindow{440, 340};
constexpr engine::Vec2 kSwitch{380, 64};

} // namespace

AdsSettingsMenu& buildAdsSettingsMenu(const Builder& b, engine::Object& canvas,
                                      PlayMenu& playMenu) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("AdsSettingsMenu", &canvas, {}, full);
    auto& menu = root.add<AdsSettingsMenu>();

    // The first child is the panel the menu shows and hides.
    engine::Image& panel = b.panel("AdsSettingsPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("AdsSettingsWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    // Positions count from the window's centre with y growing downward: -340 / 2 + 34 = -136 puts
    // the title 34 units below the top edge.
    b.label("Title", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "SETTINGS", 26).bold = true;

    engine::Button& part = b.button("AdsPartSwitch", w, {0, -40}, kSwitch, "", Palette::row(), 20);
    // The caption starts empty and its text is handed to the menu. The lookup is not checked, so
    // the button's text child must be named "Label".
    menu.partText = part.object().find("Label")->get<engine::Text>();
    engine::Button& other = b.button("AdsOtherSwitch", w, {0, 40}, kSwitch, "", Palette::row(), 20);
    menu.otherText = other.object().find("Label")->get<engine::Text>();
    b.label("AdsSettingsHint", w, {0, 110}, {400, 24}, "Rewarded videos stay optional.", 15,
            engine::Align::center, Palette::textDim());

    engine::Button& close =
        b.button("AdsSettingsClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34}, {44, 44}, "✕",
                 Palette::buttonAlt(), 24);
    engine::Button& open =
        b.button("AdsSettingsOpen", playMenu.object().child(0),
                 stage::at(505, stage::kEdgeButtonsY), {50, 50}, "⚙", Palette::panel(), 26);

    // The callbacks outlive this function, so each one keeps its own copy of the reference.
    const engine::Ref<AdsSettingsMenu> ref(menu);
    Builder::bind(part, "AdsSettingsMenu.TogglePart", [ref] { ref->TogglePart(); });
    Builder::bind(other, "AdsSettingsMenu.ToggleOther", [ref] { ref->ToggleOther(); });
    Builder::bind(close, "AdsSettingsMenu.Close", [ref] { ref->Close(); });
    Builder::bind(open, "AdsSettingsMenu.Show", [ref] { ref->Show(); });

    panel.object().setActive(false);
    return menu;
}

} // namespace game
