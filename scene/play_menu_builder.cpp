/*
 * Assembles the play screen under the canvas: the counters first, then the tour line, then the
 * doubled-cash control and the next-venue button. The PlayMenu component on the root is handed its
 * widgets as they are made. The doubled-cash sign is set up with the cash panel but gets its link
 * to the x2 control only after buildX2 has run. Presses reach PlayMenu through callbacks bound at
 * the end, and the returned parts let the caller reach the panels and the ad controls.
 */
#include "scene/play_menu_builder.hpp"

#include "economy/doubled_cash_sign.hpp"
#include "economy/play_menu.hpp"
#include "economy/x2_cash_button.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"

namespace game {
namespace {

using stage::at;

// Three of these stand 180 apart in a row 540 wide, which leaves a gap of 10 between neighbours: 3
// * 170 + 2 * 10 = 530. A wider panel needs new positions in buildPlayMenu.
constexpr engine::Vec2 kInfoSize{170, 64};
// A counter's box: from a little right of the icon to the panel's edge.
constexpr float kCounterX = 19;
// Measured from the panel's centre, the box runs from 19 - 61 = -42 to 80. The icon ends at -45
// and the panel at 85, so the number touches neither.
constexpr float kCounterWidth = 122;

engine::Object& infoPanel(const Builder& b, const std::string& name, engine::Object& parent,
                          engine::Vec2 pos, const engine::Sprite& icon) {
    engine::Image& panel = b.panel(name, parent, pos, kInfoSize, Palette::panel(), false);
    panel.cornerRadius = 14;
    b.picture("Icon", panel.object(), {-kInfoSize.x / 2 + 24, -6}, {32, 32}, icon);
    return panel.object();
}

// The button and the timer panel fill the same 120 by 60 box under one root. The control starts on
// the button, with the timer and the FREE caption inactive.
X2CashButton& buildX2(const Builder& b, engine::Object& parent, engine::Vec2 pos) {
    engine::Object& root = b.node("X2Cash", &parent, pos, {120, 60});
    auto& x2 = root.add<X2CashButton>();

    engine::Button& button = b.button("X2CashButton", root, {}, {120, 60}, "", Palette::gold());
    engine::Object& label = *button.object().find("Label");
    x2.text_x2 = label.get<engine::Text>();
    x2.text_x2->text = "x2 💵";
    x2.text_x2->color = engine::Color::rgb(0x1f1d2b);
    x2.text_x2->bold = true;
    x2.button = &button;
    engine::Image& badge = b.picture("X2Notification", button.object(), {52, -24}, {26, 26}, "📺");
    x2.notification = &badge.object();

    engine::Image& timer = b.panel("X2Timer", root, {}, {120, 60}, Palette::panel(), false);
    timer.cornerRadius = 14;
    x2.timer = &timer.object();
    // A ring that empties clockwise as the period runs out, "×2" in its middle.
    const engine::Vec2 ring{-32, 0};
    const auto disc = [&](const char* name, float size, engine::Color color) -> engine::Image& {
        engine::Image& d = b.panel(name, timer.object(), ring, {size, size}, color, false);
        d.cornerRadius = size / 2;
        return d;
    };
    // The ring is three discs laid over one another in this order: a dark back, the gold fill, and
    // a hole in the panel's colour. The hole is 36 wide against 50, so a band of (50 - 36) / 2 = 7
    // stays visible.
    disc("X2RingBack", 50, engine::Color::rgb(0x3a3850));
    engine::Image& circle = disc("X2TimerCircle", 50, Palette::gold());
    circle.fill = engine::FillMethod::radial;
    x2.timerCircle = &circle;
    disc("X2RingHole", 36, Palette::panel());
    b.label("X2RingSign", timer.object(), ring, {36, 36}, "×2", 15, engine::Align::center,
            Palette::gold())
        .bold = true;
    x2.timerText = &b.label("X2TimerText", timer.object(), {28, 0}, {60, 40}, "", 22);
    x2.timerText->bold = true;
    timer.object().setActive(false);

    engine::Object& free = b.label("X2FreeHolder", root, {0, 40}, {120, 22}, "FREE", 16).object();
    free.get<engine::Text>()->color = Palette::gold();
    x2.freeHolder = &free;
    free.setActive(false);
    return x2;
}

// The location button's parent carries the highlight: an animator and, as its second child,
// the glow shown while the band has the fans for the next venue.
engine::Button& buildLocationButton(const Builder& b, engine::Object& parent, engine::Vec2 pos) {
    engine::Object& holder = b.node("LocationHolder", &parent, pos, {150, 60});
    holder.add<engine::Animator>().controller = "Pulse";
    engine::Button& button =
        b.button("LocationButton", holder, {}, {150, 60}, "🏁 Next venue", Palette::buttonAlt(), 18);
    // Has to be made after the button to be the holder's second child.
    engine::Image& glow = b.picture("LocationHighlight", holder, {60, -24}, {28, 28}, "✨");
    glow.object().setActive(false);
    return button;
}

} // namespace

PlayMenuParts buildPlayMenu(const Builder& b, engine::Object& canvas) {
    engine::Object& root =
        b.node("PlayMenu", &canvas, {}, {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& menu = root.add<PlayMenu>();
    engine::Object& screen =
        b.node("PlayScreen", &root, {}, {engine::kCanvasWidth, engine::kCanvasHeight});

    engine::Object& info = b.node("InfoParent", &screen, at(270, stage::kInfoRowY), {540, 80});
    engine::Object& cash = infoPanel(b, "InfoCash", info, {-180, 0}, "💵");
    menu.cash = &b.label("CashText", cash, {kCounterX, -10}, {kCounterWidth, 30}, "0", 24);
    menu.cash->bold = true;
    menu.cashByFan = &b.label("CashBySecText", cash, {kCounterX, 18}, {kCounterWidth, 22}, "", 16,
                              engine::Align::center, Palette::textDim());
    // "×2" on the counter while cash is doubled.
    engine::Image& sign = b.panel("X2CashSign", cash, {kInfoSize.x / 2 - 18, -kInfoSize.y / 2 + 2},
                                  {40, 22}, Palette::gold(), false);
    sign.cornerRadius = 11;
    b.label("X2CashSignText", sign.object(), {}, {40, 22}, "×2", 15, engine::Align::center,
            engine::Color::rgb(0x1f1d2b))
        .bold = true;
    sign.object().add<engine::Motion>().clip = "Pulse";
    sign.object().setActive(false);
    // Sits on the cash panel, which starts active, and not on the sign, which starts inactive. Its
    // x2 link stays unset here because the button does not exist yet.
    auto& doubled = cash.add<DoubledCashSign>();
    doubled.sign = &sign.object();
    doubled.rate = menu.cashByFan;
    doubled.normal = Palette::textDim();
    doubled.doubled = Palette::gold();

    engine::Object& fans = infoPanel(b, "InfoFans", info, {0, 0}, "👥");
    menu.fans = &b.label("FansText", fans, {kCounterX, -10}, {kCounterWidth, 30}, "0", 24);
    menu.fans->bold = true;
    b.panel("FansProgressBack", fans, {14, 18}, {110, 10}, engine::Color::rgb(0x2a2a3a), false);
    // Takes the same box as the dark bar before it, so the unfilled share shows that bar. With
    // fillAmount 0 it starts empty.
    engine::Image& progress =
        b.panel("FansProgress", fans, {14, 18}, {110, 10}, engine::Color::rgb(0x46c46e), false);
    progress.fill = engine::FillMethod::horizontal;
    progress.fillAmount = 0;
    menu.progress = &progress;

    engine::Object& popularity = infoPanel(b, "InfoPopularity", info, {180, 0}, "🔥");
    menu.popularity =
        &b.label("PopularityText", popularity, {kCounterX, -10}, {kCounterWidth, 30}, "1", 24);
    menu.popularity->bold = true;
    b.label("PopularityCaption", popularity, {14, 18}, {120, 22}, "popularity", 14,
            engine::Align::center, Palette::textDim());

    // The tour under way and its bonus, in the gap between the buttons and the venue's name.
    menu.tour = &b.label("TourText", screen, at(270, stage::kButtonRowY + 41), {200, 20}, "", 15,
                         engine::Align::center, Palette::gold());
    menu.tour->bold = true;
    menu.tour->object().setActive(false);

    engine::Object& adsButtons =
        b.node("AdsPlayButtons", &screen, at(80, stage::kButtonRowY), {140, 70});
    menu.x2Button = &buildX2(b, adsButtons, {});
    // Completes the sign set up above. It cannot move up, since menu.x2Button is set by the line
    // before.
    cash.get<DoubledCashSign>()->x2 = menu.x2Button;
    menu.locationButton = &buildLocationButton(b, screen, at(455, stage::kButtonRowY));

    // The callbacks hold a Ref and ask it for the menu at the time of the press, so a press after
    // the menu is gone does nothing.
    const engine::Ref<PlayMenu> self(menu);
    Builder::bind(*menu.x2Button->button, "PlayMenu.Ads", [self] {
        if (PlayMenu* m = self.get()) m->Ads();
    });
    Builder::bind(*menu.locationButton, "PlayMenu.OpenLocationMenu", [self] {
        if (PlayMenu* m = self.get()) m->OpenLocationMenu();
    });

    // Filled by position: five of the fields are engine::Object&, so swapping two of them would
    // still compile and hand the caller the wrong object.
    return {menu, info, cash, fans, popularity, adsButtons, *menu.x2Button->button};
}

} // namespace game
