/*
 * Builds the two shop buttons of the play screen and the shop window with its band, item and venue
 * pages. The window is the first child of the shop root, and the functions that open and close the
 * shop reach it as child(0). The page buttons go through openShopPage, which leaves one page
 * shown, before they call the menu's own operations. The content nodes are left empty here and
 * stored in ShopMenu, and the caller receives the parts it has to fill or bind further.
 */
#include "scene/shop_builder.hpp"

#include "core/caption.hpp"
#include "core/enums.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"
#include "ui/shop_badges.hpp"
#include "ui/shop_menu.hpp"

#include <string>

namespace game {
namespace {

using stage::at;

// The window covers the lower half so the band stays in view above it.
constexpr float kWindowTop = 480;
// Reaches from kWindowTop to the bottom of the canvas, so changing kWindowTop resizes the window
// and moves everything placed by its edges.
constexpr engine::Vec2 kWindowSize{engine::kCanvasWidth, engine::kCanvasHeight - kWindowTop};
// Inside the window, relative to its centre.
constexpr float kTitleY = -kWindowSize.y / 2 + 28;
constexpr engine::Vec2 kCornerButton{44, 44};

// All offsets are shares of the height, so the button scales as a whole: at a height of 100 the
// icon is 50 square and centred 15 above the middle, with the caption 28 below it.
engine::Button& iconButton(const Builder& b, const std::string& name, engine::Object& parent,
                           engine::Vec2 pos, engine::Vec2 size, const engine::Sprite& icon,
                           const std::string& caption, engine::Color color = Palette::button()) {
    engine::Button& button = b.button(name, parent, pos, size, "", color);
    b.picture("Icon", button.object(), {0, -size.y * 0.15f}, {size.y * 0.5f, size.y * 0.5f}, icon);
    // Reuses the button's own caption child instead of adding a second text; the child must be
    // named "Label", as the result of find is not checked.
    engine::Object& label = *button.object().find("Label");
    label.transform().localPosition = {0, size.y * 0.28f, 0};
    core::sayWords(*label.get<engine::Text>(), caption);
    label.get<engine::Text>()->fontSize = 18;
    return button;
}

// Closes the page or goes back from it, also on the back key.
// A red count at the button's top right corner, breathing while it is shown.
engine::Object& badge(const Builder& b, engine::Button& button, engine::Text*& count) {
    // The dot hangs over the corner: on a button 120 wide its centre is at x = 50, so it spans 34
    // to 66 and sticks out 6 past the edge at 60. At the top it sticks out by 8.
    const engine::Vec2 size = button.object().transform().size;
    engine::Image& dot = b.panel("Badge", button.object(), {size.x / 2 - 10, -size.y / 2 + 8},
                                 {32, 32}, engine::Color::rgb(0xe8323c), false);
    // Half of the 32 pixel side, which turns the square panel into a circle.
    dot.cornerRadius = 16;
    auto& motion = dot.object().add<engine::Motion>();
    motion.clip = clip::kBadge;
    count = &b.label("BadgeCount", dot.object(), {}, {32, 32}, "", 17);
    count->bold = true;
    dot.object().setActive(false);
    return dot.object();
}

// Sits on the title's line; x chooses the right corner for closing or the left one for going back.
// With one page shown at a time, one such button is visible, so the back key has a single meaning.
engine::Button& cornerButton(const Builder& b, const std::string& name, engine::Object& page,
                             float x, const std::string& glyph) {
    engine::Button& button =
        b.button(name, page, {x, kTitleY}, kCornerButton, glyph, Palette::buttonAlt(), 24);
    button.cancel = true;
    return button;
}

engine::Object& page(const Builder& b, const std::string& name, engine::Object& window,
                     const std::string& title) {
    engine::Object& o = b.node(name, &window, {}, kWindowSize);
    b.label("Title", o, {0, kTitleY}, {300, 40}, title, 26).bold = true;
    // Pages start hidden, and openShopPage turns on the one that is wanted.
    o.setActive(false);
    return o;
}

// Hides the window first and then reports which page was left. The page itself stays active inside
// the hidden window, which is harmless because openShopPage switches all three pages off before it
// shows one.
void closeShop(ShopMenu& shop, core::AdsPlacementType placement) {
    shop.object().child(0).setActive(false);
    shop.Ads(static_cast<int>(placement));
}

} // namespace

// Works from any state, the closed shop included, since it does not ask which page was shown
// before. The page passed in must be one of the three stored in the menu, which must be set by
// then. The instrument and style tabs are not touched, so the item page keeps the tab it had.
void openShopPage(ShopMenu& shop, engine::Object& page) {
    shop.bandPage->setActive(false);
    shop.instrumPage->setActive(false);
    shop.locationPage->setActive(false);
    shop.object().child(0).setActive(true);
    page.setActive(true);
}

ShopParts buildShop(const Builder& b, engine::Object& canvas) {
    const engine::Vec2 size{120, stage::kBottomRowHeight};
    // The row is 540 wide and the buttons are 120 wide at -195 and 195, so the middle from -135 to
    // 135 stays free.
    engine::Object& buttons =
        b.node("ShopButtons", &canvas, at(270, stage::kBottomRowY), {540, stage::kBottomRowHeight});
    engine::Button& bandButton =
        iconButton(b, "ShopBandButton", buttons, {-195, 0}, size, "🎸", "BAND");
    engine::Button& decorButton = iconButton(b, "ShopDecorButton", buttons, {195, 0}, size, "🪩",
                                             "VENUE", Palette::buttonAlt());
    bandButton.key = engine::Key::b;
    decorButton.key = engine::Key::v;

    // Added to the canvas after the button row, so the open window covers the shop buttons.
    engine::Object& root =
        b.node("ShopMenu", &canvas, {}, {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& shop = root.add<ShopMenu>();
    // Lives on the button row and not on the shop root, next to the badges it is given, and
    // reaches the shop through its pointer.
    auto& badges = buttons.add<ShopBadges>();
    badges.shop = &shop;
    engine::Text* count = nullptr;
    // The same local receives the count text of both badges, so it must be stored before the
    // second call overwrites it.
    badges.bandBadge = &badge(b, bandButton, count);
    badges.bandCount = count;
    badges.venueBadge = &badge(b, decorButton, count);
    badges.venueCount = count;
    engine::Image& window = b.panel("ShopWindow", root, at(270, kWindowTop + kWindowSize.y / 2),
                                    kWindowSize, engine::Color::rgb(0x1f1d2b));
    window.cornerRadius = 18;
    window.object().setActive(false);

    engine::Object& band = page(b, "BandPage", window.object(), "BAND");
    shop.bandPage = &band;
    // The entries take -198 to -102 from the window's centre. The panels below are placed from the
    // banner instead: taking off kWindowTop and half the window height turns a canvas y into a
    // window y, then 4 is the gap and 129 half of their height of 258.
    shop.bandContent = &b.node("BandContent", &band, {0, -150}, {520, 96});
    // Under the entries, ending above the banner.
    engine::Object& playerPanels =
        b.node("PlayerPanels", &band,
               {0, stage::kBannerTop - kWindowTop - kWindowSize.y / 2 - 4 - 129}, {520, 258});
    engine::Button& bandClose = cornerButton(b, "ShopBandClose", band, kWindowSize.x / 2 - 34, "✕");

    engine::Object& items = page(b, "ItemPage", window.object(), "UPGRADES");
    shop.instrumPage = &items;
    // Shares its rectangle with StylePage below, so just one of the two may be active; the style
    // page is switched off here and the tabs swap them.
    engine::Object& instrumView = b.node("InstrumView", &items, {0, 40}, {520, 380});
    shop.instrumContent = &b.node("InstrumContent", &instrumView, {}, {520, 380});
    engine::Object& style = b.node("StylePage", &items, {0, 40}, {520, 380});
    shop.stylePage = &style;
    shop.styleContent = &b.node("StyleContent", &style, {}, {520, 380});
    style.setActive(false);
    engine::Button& instrumTab = b.button("ShopInstrumTab", items, {-130, -170}, {250, 44},
                                          "Instruments", Palette::row(), 20);
    engine::Button& styleTab =
        b.button("ShopStyleTab", items, {130, -170}, {250, 44}, "Style", Palette::row(), 20);
    engine::Button& itemBack = cornerButton(b, "ShopItemBack", items, -kWindowSize.x / 2 + 34, "‹");

    engine::Object& venue = page(b, "LocationPage", window.object(), "VENUE");
    shop.locationPage = &venue;
    shop.locationContent = &b.node("LocationContent", &venue, {0, 4}, {520, 368});
    engine::Button& venueClose =
        cornerButton(b, "ShopLocationClose", venue, kWindowSize.x / 2 - 34, "✕");

    // The handlers run long after this function has returned, so they copy this handle instead of
    // capturing the local reference.
    const engine::Ref<ShopMenu> menu(shop);
    // The page is made active before the menu's operations run, so they work on a window that is
    // already showing.
    Builder::bind(bandButton, "ShopMenu.Show, ShopMenu.ShowBandMenu", [menu] {
        openShopPage(*menu, *menu->bandPage);
        menu->Show();
        menu->ShowBandMenu();
    });
    Builder::bind(decorButton, "ShopMenu.Show, ShopMenu.ShowLocationItemsMenu", [menu] {
        openShopPage(*menu, *menu->locationPage);
        menu->Show();
        menu->ShowLocationItemsMenu();
    });
    Builder::bind(bandClose, "ShopMenu.Ads(band)",
                  [menu] { closeShop(*menu, core::AdsPlacementType::band); });
    Builder::bind(venueClose, "ShopMenu.Ads(locationItems)",
                  [menu] { closeShop(*menu, core::AdsPlacementType::locationItems); });
    // Goes back to the band page without calling Show, as the window is already open at this
    // point.
    Builder::bind(itemBack, "ShopMenu.ShowBandMenu", [menu] {
        openShopPage(*menu, *menu->bandPage);
        menu->ShowBandMenu();
    });
    const engine::Ref<engine::Object> instrumRef(instrumView), styleRef(style);
    Builder::bind(instrumTab, "show instruments", [instrumRef, styleRef] {
        instrumRef->setActive(true);
        styleRef->setActive(false);
    });
    Builder::bind(styleTab, "show style", [instrumRef, styleRef] {
        instrumRef->setActive(false);
        styleRef->setActive(true);
    });

    // The values are matched to ShopParts by position. Several fields are buttons of the same
    // type, so swapping two of them would still compile and bind the wrong control.
    return {shop, buttons, bandButton, bandClose, playerPanels, instrumTab, styleTab};
}

} // namespace game
