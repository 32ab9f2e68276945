#include "scene/next_location_builder.hpp"

#include "locations/next_location_menu.hpp"
#include "scene/builder.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kWindow{470, 500};
constexpr engine::Vec2 kPreview{110, 110};
constexpr float kVenueY = -80;
constexpr float kNameY = 0;

// One venue: its picture above its name, with a small caption over both.
void venueCard(const Builder& b, engine::Object& window, const std::string& prefix, float x,
               const std::string& caption, engine::Ref<engine::Image>& image,
               engine::Ref<engine::Text>& name) {
    b.label(prefix + "Caption", window, {x, kVenueY - 80}, {200, 24}, caption, 16,
            engine::Align::center, Palette::textDim());
    image = &b.picture(prefix + "Image", window, {x, kVenueY}, kPreview, "");
    name = &b.label(prefix + "Name", window, {x, kNameY}, {200, 30}, "", 22);
    name->bold = true;
}

} // namespace

NextLocationMenu& buildNextLocationMenu(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("NextLocationMenu", &canvas, {}, full);
    auto& menu = root.add<NextLocationMenu>();

    // The first child is the panel the menu shows and hides.
    engine::Image& panel = b.panel("NextLocationPanel", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("NextLocationWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("Title", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "NEXT VENUE", 26).bold = true;

    venueCard(b, w, "Current", -115, "NOW", menu.currentLocationImage, menu.currentLocationName);
    venueCard(b, w, "Next", 115, "NEXT", menu.nextLocationImage, menu.nextLocationName);
    b.label("Arrow", w, {0, kVenueY}, {60, 60}, "➜", 40, engine::Align::center, Palette::gold());

    // What the move takes: the cash it costs and the fans the band must have.
    engine::Object& price = b.node("Price", &w, {0, 60}, {360, 36});
    menu.costIcon = &b.picture("CashIcon", price, {-140, 0}, {30, 30}, "💵");
    menu.costText = &b.label("CostText", price, {-55, 0}, {130, 36}, "", 26, engine::Align::left,
                             Palette::gold());
    b.picture("FansIcon", price, {40, 0}, {30, 30}, "👥");
    menu.fansNeededText = &b.label("FansNeededText", price, {125, 0}, {130, 36}, "", 26,
                                   engine::Align::left, Palette::gold());

    // Caption and amount hide together once nothing is missing. Child 0 of the amount's row
    // stands for missing fans, child 1 for missing cash.
    engine::Object& shortfall = b.node("Shortfall", &w, {0, 113}, {300, 62});
    b.label("MissingCaption", shortfall, {0, -15}, {300, 20}, "STILL MISSING", 14,
            engine::Align::center, Palette::textDim());
    engine::Object& missing = b.node("Missing", &shortfall, {0, 15}, {300, 32});
    b.picture("FansIcon", missing, {-75, 0}, {28, 28}, "👥");
    b.picture("CashIcon", missing, {-75, 0}, {28, 28}, "💵");
    // A shortfall can be a large number: it has the window's width beside its icon.
    menu.fansCostText =
        &b.label("FansCostText", missing, {55, 0}, {200, 32}, "", 22, engine::Align::left);

    engine::Button& go = b.button("NextLocationGo", w, {0, kWindow.y / 2 - 60}, {360, 64}, "",
                                  Palette::button(), 24);
    menu.GetButton = &go;
    menu.buttonLocationName = go.object().find("Label")->get<engine::Text>();

    engine::Button& close =
        b.button("NextLocationClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34}, {44, 44}, "✕",
                 Palette::buttonAlt(), 24);

    const engine::Ref<NextLocationMenu> ref(menu);
    Builder::bind(go, "NextLocationMenu.LoadNext", [ref] { ref->LoadNext(); });
    close.cancel = true;
    Builder::bind(close, "NextLocationMenu.Close", [ref] { ref->Close(); });

    panel.object().setActive(false);
    return menu;
}

} // namespace game
