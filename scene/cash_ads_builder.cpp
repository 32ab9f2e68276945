/*
 * Builds the panel that offers cash for watching a video, and the play-screen button that opens
 * it. Objects nest as root, dimmed panel, window and controls, and the parts the menu changes
 * later (hint, offer button, timer text) are handed to it as pointers. Presses reach the menu
 * through three named bindings. The panel ends up hidden, so the window waits for the menu to show
 * it.
 */
#include "scene/cash_ads_builder.hpp"

#include "economy/play_menu.hpp"
#include "rewards/cash_ads_menu.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"

namespace game {
namespace {

constexpr engine::Vec2 kWindow{420, 380};
constexpr engine::Vec2 kOffer{300, 72};
constexpr float kOfferY = 60;

} // namespace

CashAdsMenu& buildCashAdsMenu(const Builder& b, engine::Object& canvas, PlayMenu& playMenu,
                              int offerMult) {
    const engine::Vec2 full{engine::kCanvasWidth, engine::kCanvasHeight};
    engine::Object& root = b.node("CashAdsMenu", &canvas, {}, full);
    auto& menu = root.add<CashAdsMenu>();

    // The first child is the panel the menu shows and hides.
    engine::Image& panel = b.panel("CashAdsPanel", root, {}, full, Palette::dim());
    engine::Image& window = b.panel("CashAdsWindow", panel.object(), {}, kWindow, Palette::panel());
    window.cornerRadius = 18;
    engine::Object& w = window.object();
    b.label("Title", w, {0, -kWindow.y / 2 + 34}, {360, 36}, "FREE CASH", 26).bold = true;
    b.picture("CashAdsPicture", w, {0, -70}, {90, 90}, "💰");
    menu.hint = &b.label("CashAdsHint", w, {0, 0}, {360, 26}, "Watch a short video for", 18,
                         engine::Align::center, Palette::textDim());

    engine::Button& offer =
        b.button("CashAdsWatch", w, {0, kOfferY}, kOffer, "", Palette::gold(), 28);
    // Until a rewarded ad is reported loaded.
    offer.interactable = false;
    auto& offerButton = offer.object().add<CashAdsButton>();
    offerButton.mult = offerMult;
    // The button's caption is a child named "Label"; the lookup is used unchecked, so that name
    // has to match.
    engine::Text& amount = *offer.object().find("Label")->get<engine::Text>();
    amount.color = engine::Color::rgb(0x1f1d2b);
    amount.bold = true;
    offerButton.multText = &amount;
    b.picture("CashAdsWatchIcon", offer.object(), {-kOffer.x / 2 + 34, 0}, {34, 34}, "📺");
    menu.cashAdsButton = &offerButton;

    // Covers the offer while it cools down; the timer text sits two levels below.
    engine::Image& holder = b.panel("CashAdsTimerHolder", w, {0, kOfferY}, kOffer, Palette::row());
    holder.cornerRadius = 12;
    engine::Object& box = b.node("CashAdsTimerBox", &holder.object(), {}, kOffer);
    b.picture("CashAdsTimerIcon", box, {-kOffer.x / 2 + 34, 0}, {30, 30}, "⏳");
    menu.cashAdsTimer = &b.label("CashAdsTimer", box, {10, 0}, {200, 40}, "", 28);
    holder.object().setActive(false);

    // Half the window less 34 gives (176, -156): 34 units in from the top right corner and level
    // with the title, as y grows downwards.
    engine::Button& close = b.button("CashAdsClose", w, {kWindow.x / 2 - 34, -kWindow.y / 2 + 34},
                                     {44, 44}, "✕", Palette::buttonAlt(), 24);

    // Parented to the play menu's first child, which must exist by now, so it stays usable while
    // this panel is hidden.
    engine::Button& open =
        b.button("CashAdsOpen", playMenu.object().child(0), stage::at(270, stage::kButtonRowY),
                 {130, 60}, "💰 Free", Palette::button(), 20);

    // The handlers outlive this call, so they copy a Ref.
    const engine::Ref<CashAdsMenu> ref(menu);
    Builder::bind(offer, "CashAdsMenu.Ads", [ref] { ref->Ads(); });
    close.cancel = true;
    Builder::bind(close, "CashAdsMenu.Close", [ref] { ref->Close(); });
    Builder::bind(open, "CashAdsMenu.Show", [ref] { ref->Show(); });

    panel.object().setActive(false);
    return menu;
}

} // namespace game
