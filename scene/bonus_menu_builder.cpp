/*
 * Assembles the bonus button and its pop-up under one holder, stores the parts the menu needs in a
 * BonusMenu component, and only then connects the buttons to it. Both the button and the pop-up
 * are left inactive, while the menu's own object stays active. Inside the window two pages occupy
 * the same area, with the opening page switched on and the content page off. The results page's
 * button comes from the caller and gets a listener that brings the holder back.
 */
#include "scene/bonus_menu_builder.hpp"

#include "rewards/bonus_menu.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kWindow{420, 420};
constexpr engine::Vec2 kAction{260, 64};
constexpr float kActionY = 130;

// Both pages are centred in the window at its full size, so they overlap and just one should be
// active at a time. A new page is therefore inactive until the caller turns it on.
engine::Object& page(const Builder& b, engine::Object& window, const std::string& name) {
    engine::Object& o = b.node(name, &window, {}, kWindow);
    o.setActive(false);
    return o;
}

} // namespace

BonusMenu& buildBonusMenu(const Builder& b, engine::Object& canvas,
                          engine::Button& resultsContinue) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& holder = b.node("BonusHolder", &canvas, {}, full);

    engine::Button& bonusButton = b.button(
        "BonusButton", holder, stage::at(50, stage::kEdgeButtonsY), {64, 64}, "", Palette::gold());
    b.picture("Icon", bonusButton.object(), {}, {44, 44}, "🎁");
    bonusButton.object().setActive(false);

    engine::Object& root = b.node("BonusMenu", &holder, {}, full);
    auto& menu = root.add<BonusMenu>();
    menu.bonusButton = &bonusButton;

    // The first child is the pop-up.
    engine::Image& popUp = b.panel("BonusPopup", root, {}, full, Palette::dim());
    engine::Image& window =
        b.panel("BonusWindow", popUp.object(), stage::at(270, 430), kWindow, Palette::panel());
    window.cornerRadius = 22;
    engine::Object& w = window.object();
    // With y pointing down, -420 / 2 + 34 = -176 puts the title's centre 34 pixels below the
    // window's top edge. The close button uses the same height.
    b.label("Title", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "BONUS BOX", 26).bold = true;

    engine::Object& open = page(b, w, "BonusOpenPage");
    b.picture("BonusBox", open, {0, -50}, {120, 120}, "🎁");
    b.label("BonusOpenHint", open, {0, 45}, {380, 30}, "Watch a short video to open it", 18,
            engine::Align::center, Palette::textDim());
    engine::Button& watch =
        b.button("BonusAdsButton", open, {0, kActionY}, kAction, "📺 OPEN", Palette::gold(), 24);
    // The lookup depends on Builder::button naming its caption child "Label"; renaming it there
    // would break this dereference.
    watch.object().find("Label")->get<engine::Text>()->color = engine::Color::rgb(0x1f1d2b);
    // Until a rewarded ad is reported loaded.
    watch.interactable = false;
    menu.OpenBonusPage = &open;
    // page() left it inactive, so this makes it the page seen when the pop-up is first activated.
    open.setActive(true);

    engine::Object& get = page(b, w, "BonusGetPage");
    // The first child plays when the box opens and is put away on closing.
    engine::Object& glow = b.picture("BonusGlow", get, {0, -50}, {200, 200}, "✨").object();
    glow.setActive(false);
    get.add<BonusAnim>().page = &glow;
    menu.preview = &b.picture("BonusPreview", get, {0, -50}, {110, 110}, "🎁");
    menu.itemName = &b.label("BonusItemName", get, {0, 40}, {380, 34}, "", 24);
    menu.itemName->bold = true;
    b.label("BonusGetHint", get, {0, 75}, {380, 26}, "A free upgrade for your band!", 18,
            engine::Align::center, Palette::textDim());
    engine::Button& take =
        b.button("BonusTakeButton", get, {0, kActionY}, kAction, "TAKE", Palette::button(), 24);
    menu.GetBonusPage = &get;

    engine::Button& close = b.button("BonusClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34},
                                     {44, 44}, "✕", Palette::buttonAlt(), 24);
    popUp.object().setActive(false);

    const engine::Ref<BonusMenu> ref(menu);
    // The listeners run long after this function has returned, so they capture a Ref by value.
    // This one puts the button away before opening the menu, so a second press cannot come from
    // it.
    Builder::bind(bonusButton, "hide, BonusMenu.Show", [ref] {
        ref->bonusButton->object().setActive(false);
        ref->Show();
    });
    Builder::bind(watch, "BonusMenu.Ads", [ref] { ref->Ads(); });
    Builder::bind(take, "BonusMenu.AddBonus", [ref] { ref->AddBonus(); });
    close.cancel = true;
    Builder::bind(close, "BonusMenu.Close", [ref] { ref->Close(); });
    const engine::Ref<engine::Object> holderRef(holder);
    // This adds to whatever the results button already does: bind appends a listener and extends
    // the recorded operation names.
    Builder::bind(resultsContinue, "show BonusHolder", [holderRef] { holderRef->setActive(true); });
    return menu;
}

} // namespace game
