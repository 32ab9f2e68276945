/*
 * Builds the settings window and the statistics page as hidden panels on the canvas, with the gear
 * button on the play screen that opens the settings. A running y lays out the settings from top to
 * bottom, so the order of the calls is the order on screen. The ad menu sits on the root and the
 * other menus on the window, and each is given the caption texts of its own switches. The switches
 * are bound once their components exist, through handles that stay usable after the function
 * returns.
 */
#include "scene/settings_builder.hpp"

#include "core/language.hpp"
#include "economy/play_menu.hpp"
#include "rewards/ads_settings_menu.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"
#include "ui/display_settings_menu.hpp"
#include "ui/language_settings_menu.hpp"
#include "ui/number_settings_menu.hpp"
#include "ui/sound_settings_menu.hpp"
#include "ui/stats_menu.hpp"

namespace game {
namespace {

// Positions inside the window are relative to its centre with y growing downwards, so the top edge
// is at -400 and the bottom edge at 400.
constexpr engine::Vec2 kWindow{440, 800};
constexpr engine::Vec2 kSwitch{380, 60};
// Two of these fill the width of one kSwitch: centred at -98 and 98 they span -190 to -6 and 6 to
// 190, which leaves a gap of 12.
constexpr engine::Vec2 kHalfSwitch{184, 60};

// The label is as wide as a whole switch and left-aligned, so the title starts at the switches'
// left edge, x = -190.
engine::Text& section(const Builder& b, engine::Object& window, float y, const std::string& text) {
    return b.label("Section", window, {0, y}, {380, 24}, text, 15, engine::Align::left,
                   Palette::textDim());
}

constexpr engine::Vec2 kStatsWindow{440, 540};

// The statistics page over everything, the settings panel included.
StatsMenu& buildStatsMenu(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("StatsMenu", &canvas, {}, full);
    auto& menu = root.add<StatsMenu>();
    engine::Image& panel = b.panel("StatsPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("StatsWindow", panel.object(), {}, kStatsWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("Title", w, {0, -kStatsWindow.y / 2 + 34}, {360, 36}, "STATISTICS", 26).bold = true;
    // Each row names its value label, its caption and the menu field that must point to that
    // label. The loop below writes through the value pointer, so a new statistic needs a field in
    // StatsMenu and one row here.
    const struct {
        const char* control;
        const char* caption;
        engine::Ref<engine::Text>* value;
    } lines[] = {
        {"StatsPlayed", core::words("⏱ Time played"), &menu.played},
        {"StatsSongs", core::words("🎙 Songs recorded"), &menu.songs},
        {"StatsFans", core::words("👥 Fans earned"), &menu.fans},
        {"StatsTourFans", core::words("👥 Fans in this tour"), &menu.tourFans},
        {"StatsCash", core::words("💵 Cash earned"), &menu.cash},
        {"StatsTourCash", core::words("💵 Cash in this tour"), &menu.tourCash},
        {"StatsTours", core::words("🌍 Tours finished"), &menu.tours},
        {"StatsBestSong", core::words("⭐ Best song"), &menu.bestSong},
        {"StatsAds", core::words("📺 Ads watched"), &menu.ads},
    };
    // Nine rows, 46 apart, run from -190 to 178 in a window whose bottom edge is at 270. Two more
    // rows would put the last one at exactly 270, across the edge, so the window must grow with
    // the list.
    float y = -190;
    for (const auto& line : lines) {
        b.label("StatsName", w, {-70, y}, {240, 30}, line.caption, 19, engine::Align::left);
        *line.value = &b.label(line.control, w, {120, y}, {160, 30}, "", 19, engine::Align::right,
                               Palette::gold());
        y += 46;
    }
    engine::Button& close =
        b.button("StatsClose", w, {kStatsWindow.x / 2 - 34, -kStatsWindow.y / 2 + 34}, {44, 44},
                 "✕", Palette::buttonAlt(), 24);
    // Lets the back key press this button too, so it does the same as a tap on the cross.
    close.cancel = true;
    // The handler outlives this function, so it keeps a Ref by value rather than the local
    // reference. When get() gives null, the tap does nothing.
    const engine::Ref<StatsMenu> ref(menu);
    Builder::bind(close, "StatsMenu.Close", [ref] {
        if (StatsMenu* m = ref.get()) m->Close();
    });
    // Only the panel is hidden; the root that carries StatsMenu stays active.
    panel.object().setActive(false);
    return menu;
}

} // namespace

SettingsParts buildSettingsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                                engine::AudioListener& listener) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("AdsSettingsMenu", &canvas, {}, full);
    auto& menu = root.add<AdsSettingsMenu>();

    // The first child is the panel the menu shows and hides.
    engine::Image& panel = b.panel("AdsSettingsPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("AdsSettingsWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("Title", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "SETTINGS", 26).bold = true;

    // Top to bottom: each section's title, then its switches.
    float y = -kWindow.y / 2 + 80;
    // Draws a title at the current y and moves y to the centre line of the switches below it. The
    // helpers share y by reference, so reordering their calls moves the sections.
    auto sectionAt = [&](const std::string& title) {
        section(b, w, y, title);
        y += 38;
    };
    // Puts two switches side by side on one line and moves y on once for both. The names serve
    // only as object names; the captions belong to the menu components.
    auto halfSwitches = [&](const std::string& left, const std::string& right) {
        engine::Button& l = b.button(left, w, {-98, y}, kHalfSwitch, "", Palette::row(), 20);
        engine::Button& r = b.button(right, w, {98, y}, kHalfSwitch, "", Palette::row(), 20);
        y += 56;
        // The pair is spelled out with reference types so that the caller gets the buttons
        // themselves; a plain make_pair would try to copy them.
        return std::pair<engine::Button&, engine::Button&>(l, r);
    };
    auto wholeSwitch = [&](const std::string& name) -> engine::Button& {
        engine::Button& s = b.button(name, w, {0, y}, kSwitch, "", Palette::row(), 20);
        // A step of 70 leaves 10 pixels between two stacked switches 60 high, as in the ADS
        // section. The 56 used for half switches is enough because a title follows them, not
        // another switch.
        y += 70;
        return s;
    };
    // Relies on the button builder naming the caption child "Label"; the result of find is used
    // without a check.
    auto labelOf = [](engine::Button& button) {
        return button.object().find("Label")->get<engine::Text>();
    };

    sectionAt("SOUND");
    // This component and the display, number and language ones sit on the window, inside the
    // panel, so they are inactive whenever the panel is hidden. AdsSettingsMenu sits on the root
    // and stays active.
    auto& sound = w.add<SoundSettingsMenu>();
    sound.listener = &listener;
    auto [soundSwitch, musicSwitch] = halfSwitches("SoundSwitch", "MusicSwitch");
    sound.soundText = labelOf(soundSwitch);
    sound.musicText = labelOf(musicSwitch);

    sectionAt("DISPLAY");
    auto& display = w.add<DisplaySettingsMenu>();
    auto [textSizeSwitch, motionSwitch] = halfSwitches("TextSizeSwitch", "MotionSwitch");
    display.textSizeText = labelOf(textSizeSwitch);
    display.motionText = labelOf(motionSwitch);

    sectionAt("ADS");
    engine::Button& part = wholeSwitch("AdsPartSwitch");
    menu.partText = labelOf(part);
    engine::Button& other = wholeSwitch("AdsOtherSwitch");
    menu.otherText = labelOf(other);
    // The hint goes into the gap that wholeSwitch has just left: the second switch is centred at
    // -24, y is now 46, and the hint lands at 24. The 22 added afterwards puts the next title at
    // 68, clear of the hint.
    b.label("AdsSettingsHint", w, {0, y - 22}, {400, 24}, "Rewarded videos stay optional.", 15,
            engine::Align::center, Palette::textDim());
    y += 22;

    sectionAt("NUMBERS");
    auto& numbers = w.add<NumberSettingsMenu>();
    engine::Button& numbersSwitch = wholeSwitch("NumbersSwitch");
    numbers.caption = labelOf(numbersSwitch);

    sectionAt("LANGUAGE");
    auto& language = w.add<LanguageSettingsMenu>();
    engine::Button& languageSwitch = wholeSwitch("LanguageSwitch");
    language.caption = labelOf(languageSwitch);

    // With the sections above, y is 284 here, so the button is centred at 276 and ends at 298.
    engine::Button& statsOpen =
        b.button("StatsOpen", w, {0, y - 8}, {380, 44}, "📊 Statistics", Palette::row(), 18);

    // Placed from the bottom edge and not from y: it begins at 338, 40 pixels under the statistics
    // button. A further section needs a taller window, or it runs into this text.
    b.label("KeysHint", w, {0, kWindow.y / 2 - 40}, {400, 44},
            "Space taps while recording · Esc closes · F11 full screen", 14, engine::Align::center,
            Palette::textDim());

    engine::Button& close =
        b.button("AdsSettingsClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34}, {44, 44}, "✕",
                 Palette::buttonAlt(), 24);
    close.cancel = true;
    // Hangs on the first child of the play menu and not on the settings root, so it is shown and
    // hidden with the play screen. That child must exist before this function is called.
    engine::Button& open =
        b.button("AdsSettingsOpen", playMenu.object().child(0),
                 stage::at(505, stage::kEdgeButtonsY), {50, 50}, "⚙", Palette::panel(), 26);

    const engine::Ref<AdsSettingsMenu> ref(menu);
    const engine::Ref<SoundSettingsMenu> soundRef(sound);
    Builder::bind(soundSwitch, "SoundSettingsMenu.ToggleSound", [soundRef] {
        if (SoundSettingsMenu* m = soundRef.get()) m->ToggleSound();
    });
    Builder::bind(musicSwitch, "SoundSettingsMenu.ToggleMusic", [soundRef] {
        if (SoundSettingsMenu* m = soundRef.get()) m->ToggleMusic();
    });
    const engine::Ref<DisplaySettingsMenu> displayRef(display);
    Builder::bind(textSizeSwitch, "DisplaySettingsMenu.ToggleTextSize", [displayRef] {
        if (DisplaySettingsMenu* m = displayRef.get()) m->ToggleTextSize();
    });
    Builder::bind(motionSwitch, "DisplaySettingsMenu.ToggleMotion", [displayRef] {
        if (DisplaySettingsMenu* m = displayRef.get()) m->ToggleMotion();
    });
    const engine::Ref<NumberSettingsMenu> numbersRef(numbers);
    Builder::bind(numbersSwitch, "NumberSettingsMenu.Cycle", [numbersRef] {
        if (NumberSettingsMenu* m = numbersRef.get()) m->Cycle();
    });
    const engine::Ref<LanguageSettingsMenu> languageRef(language);
    Builder::bind(languageSwitch, "LanguageSettingsMenu.Cycle", [languageRef] {
        if (LanguageSettingsMenu* m = languageRef.get()) m->Cycle();
    });
    Builder::bind(part, "AdsSettingsMenu.TogglePart", [ref] { ref->TogglePart(); });
    Builder::bind(other, "AdsSettingsMenu.ToggleOther", [ref] { ref->ToggleOther(); });
    Builder::bind(close, "AdsSettingsMenu.Close", [ref] { ref->Close(); });
    Builder::bind(open, "AdsSettingsMenu.Show", [ref] { ref->Show(); });

    // Comes after the settings root on the canvas and therefore covers it. The button that opens
    // the page was created earlier with its section, but can be bound only now that the page
    // exists.
    StatsMenu& stats = buildStatsMenu(b, canvas);
    const engine::Ref<StatsMenu> statsRef(stats);
    Builder::bind(statsOpen, "StatsMenu.Show", [statsRef] {
        if (StatsMenu* m = statsRef.get()) m->Show();
    });

    panel.object().setActive(false);
    return {menu, sound, display, numbers, language, stats};
}

} // namespace game
