/*
 * Builds the first-run walkthrough as one full-canvas layer with a Tutorial component on its root,
 * then fills that component with pointers to controls the other screens own and to the tips made
 * here. Tips come from tooltip(), whose returned handles let the caller add buttons and pick up
 * the text. Presses drive the steps: the hello page calls FirstToolTip, the fans tip
 * OpenCashInfoPage, the cash tip OpenStyleButtonPage, the popularity tip EnableRecording and the
 * final tip HideFinalTooltip. Creation order matters, because later siblings are drawn over
 * earlier ones.
 */
#include "scene/tutorial_builder.hpp"

#include "economy/play_menu.hpp"
#include "scene/builder.hpp"
#include "scene/play_menu_builder.hpp"
#include "scene/rec_menu_builder.hpp"
#include "scene/shop_builder.hpp"
#include "scene/stage_layout.hpp"
#include "songs/rec_menu.hpp"
#include "tutorial/rec_tooltip.hpp"
#include "tutorial/tutor_collect_coins.hpp"
#include "tutorial/tutorial.hpp"
#include "ui/shop_menu.hpp"
#include "ui/ui_controller.hpp"

#include <string>

namespace game {
namespace {

using stage::at;

constexpr engine::Vec2 kFull{engine::kCanvasWidth, engine::kCanvasHeight};
// Tips about the play screen sit in the free band between the stage and the bottom buttons;
// tips shown over the shop window sit on the stage.
constexpr engine::Vec2 kLowTip{270, 720};
constexpr engine::Vec2 kHighTip{270, 300};
constexpr engine::Vec2 kSmallTip{440, 110};
constexpr engine::Vec2 kCopyButton{220, 70};
constexpr engine::Vec2 kHand{52, 52};

// Both members are references into the scene, so a Tip may be a short-lived temporary: the address
// of its panel is the address of the UIController itself and outlasts the Tip.
struct Tip {
    UIController& panel;
    engine::Object& card; // the panel's content
};

// A fading panel whose content is a card with a text, hidden at start.
Tip tooltip(const Builder& b, engine::Object& parent, const std::string& name, engine::Vec2 where,
            engine::Vec2 size, const std::string& text, float textY = 0) {
    // The position comes in canvas pixels and at() makes it relative to the centre, so the parent
    // must sit at the canvas centre, as the tutorial root does. Positions inside the card are
    // offsets from the card's own centre.
    engine::Object& o = b.node(name, &parent, at(where.x, where.y), size);
    auto& group = o.add<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    // Only the card's controls take presses: a tip never covers what it points at.
    engine::Image& card = b.panel(name + "Card", o, {}, size, Palette::panel(), false);
    card.cornerRadius = 18;
    // The text must stay the card's first child, because tipText() fetches it as child(0).
    // Buttons, sliders and pictures are added after it.
    b.label(name + "Text", card.object(), {0, textY}, {size.x - 40, size.y - 20}, text, 21);
    // Only the card is switched off; the outer node with the CanvasGroup and the UIController
    // stays active.
    card.object().setActive(false);
    return {o.add<UIController>(), card.object()};
}

engine::Text& tipText(const Tip& tip) {
    return *tip.card.child(0).get<engine::Text>();
}

engine::Object& hand(const Builder& b, engine::Object& parent, const std::string& name,
                     engine::Vec2 where, const engine::Sprite& glyph) {
    engine::Object& o = b.picture(name, parent, at(where.x, where.y), kHand, glyph).object();
    o.setActive(false);
    return o;
}

// The operation string only labels the binding; what runs on a press is op, a pointer to a
// Tutorial member function called without arguments. The two are passed separately and must be
// kept in step.
template <class Op>
engine::Button& okButton(const Builder& b, const Tip& tip, const std::string& name, float y,
                         Tutorial& t, const std::string& operation, Op op) {
    engine::Button& ok = b.button(name, tip.card, {0, y}, {160, 56}, "OK", Palette::button(), 24);
    // The lambda takes its own copy of this Ref, since it runs on a later press, when the locals
    // of this function are gone.
    const engine::Ref<Tutorial> ref(t);
    Builder::bind(ok, operation, [ref, op] { ((*ref).*op)(); });
    return ok;
}

// A copy of a row's button shown in a tip: its caption and, beside a cash icon, the price.
engine::Button& copyButton(const Builder& b, const Tip& tip, const std::string& name,
                           const std::string& caption, engine::Text*& cost) {
    engine::Button& copy =
        b.button(name, tip.card, {0, 45}, kCopyButton, caption, Palette::button(), 22);
    // The price needs the lower half of the button. The edges lie at -35 and 35 from its centre,
    // so the caption moves up to -14 and the icon and cost share a row at 14. The lookup relies on
    // Builder::button naming its caption child Label.
    engine::Object& label = *copy.object().find("Label");
    label.transform().localPosition = {0, -14, 0};
    b.picture("Icon", copy.object(), {-45, 14}, {24, 24}, "💵");
    // The cost starts empty and is handed back through the reference parameter, so the caller can
    // give it to Tutorial along with the button.
    cost = &b.label(name + "Cost", copy.object(), {25, 14}, {90, 28}, "", 22, engine::Align::left,
                    Palette::gold());
    cost->bold = true;
    return copy;
}

// The recording hint rides on the boost panel, which the tutorial lifts above the dimmer.
void recordingHint(const Builder& b, Tutorial& t, const RecPageParts& page, const RecMenu& rec) {
    // This offset is relative to the boost panel, not the canvas, so at() is not used and the hint
    // travels with the panel when it is moved.
    engine::Object& o = b.node("TutorialRecHint", &page.boostMenu, {50, -92}, {440, 60});
    auto& group = o.add<engine::CanvasGroup>();
    group.alpha = 0;
    group.interactable = false;
    engine::Object& container = b.node("TutorialRecHintContainer", &o, {}, {440, 60});
    engine::Object& content = b.node("TutorialRecHintContent", &container, {}, {440, 60});
    auto& hint = content.add<recTooltip>();
    engine::Image& card =
        b.panel("TutorialRecHintCard", content, {}, {440, 60}, Palette::panel(), false);
    card.cornerRadius = 18;
    b.label("TutorialRecHintText", card.object(), {}, {420, 50}, "⚡ Tap anywhere to boost!", 21);
    hint.popUp = &card.object();
    hint.hand = &b.picture("TutorialRecHintHand", content, {0, -315}, kHand, "👆").object();
    hint.tutor = &t;
    hint.progress = rec.recProgressBar;
    hint.Booster = rec.recBoostBar;
    // Switching the container off also makes the content and its recTooltip component inactive,
    // while the outer node stays active.
    container.setActive(false);
    // The field has the same name as the recTooltip component but holds the UIController of the
    // outer node.
    t.recTooltip = &o.add<UIController>();
}

} // namespace

// Call this after the play, recording and shop screens are built. Besides reading their parts it
// changes them: the free-cash offer is moved under the play screen's ad buttons, the boost panel
// gains the hint, and the second band entry gains an animator, so the band list must already hold
// at least two entries.
Tutorial& buildTutorial(const Builder& b, engine::Object& canvas, const PlayMenuParts& play,
                        const RecPageParts& recPage, const RecMenuParts& rec,
                        const ShopParts& shop) {
    engine::Object& root = b.node("Tutorial", &canvas, {}, kFull);
    auto& t = root.add<Tutorial>();
    const engine::Ref<Tutorial> ref(t);

    // Drawn above every menu; the overlay above it carries what the player must use next.
    engine::Image& dimmer = b.panel("TutorialDimmer", root, {}, kFull, Palette::dim());
    dimmer.object().setActive(false);
    t.dimed = &dimmer.object();
    // Created before the tips and hands, so those are drawn over any control placed in the
    // overlay.
    t.overlayParent = &b.node("TutorialOverlay", &root, {}, kFull);

    t.recButton = &recPage.recButton.object();
    t.recButtonParent = &recPage.recButtonParent;
    t.songButtons = &rec.songButtons;
    t.songsShopClose = &rec.songsClose;
    t.resultContinueButton = &rec.resultContinueButton;
    t.recResultsX2Buton = &rec.resultsX2Button.object();
    t.cashX2Button = &play.cashX2Button;
    t.AdsPlayButtons = &play.adsPlayButtons;
    t.AdsRecStopButtons = &recPage.adsRecStopButtons;
    // The button's parent is stored, not the button, so whatever Tutorial does to it affects the
    // whole holder.
    t.nextVenueButton = play.menu.locationButton->object().parent();
    t.shopButtons = &shop.shopButtons;
    t.bandButton = &shop.bandButton;
    t.bandShopClose = &shop.bandClose;
    t.boostMenu = &recPage.boostMenu;
    t.boostParent = &recPage.boostParent;
    t.infoFans = &play.infoFans;
    t.infoCash = &play.infoCash;
    t.infoPopularity = &play.infoPopularity;
    t.infoParent = &play.infoParent;
    // The free-cash offer is an ad offer of the play screen too: it waits with the others.
    if (engine::Object* offer = play.menu.object().find("CashAdsOpen"))
        Tutorial::MoveUnder(*offer, play.adsPlayButtons);
    // The second member's entry pulses while the tutorial points at it.
    shop.menu.bandContent->child(1).add<engine::Animator>().controller = "TutorialPulse";

    const Tip hello = tooltip(b, root, "TutorialHello", {270, 470}, {460, 330},
                              "👋 Welcome to Riffhouse!\nRecord songs, win fans and take your "
                              "band from the garage to the stadium.",
                              -50);
    t.helloPage = &hello.panel;
    // okButton() fixes the caption and size, so this one is made directly. At offset 110 and 60
    // high it spans 80 to 140, within the card's half height of 165.
    engine::Button& start = b.button("TutorialHelloButton", hello.card, {0, 110}, {220, 60},
                                     "LET'S ROCK", Palette::button(), 24);
    Builder::bind(start, "Tutorial.FirstToolTip", [ref] { ref->FirstToolTip(); });

    t.firstSongTooltip = &tooltip(b, root, "TutorialFirstSong", kLowTip, kSmallTip,
                                  "🎙 Tap REC to record your first song!")
                              .panel;
    recordingHint(b, t, recPage, rec.menu);

    // The text starts empty and is reached through funsToolTipText. Raising it by 35 makes room
    // for the OK button, which spans 32 to 88 below the centre.
    const Tip fans = tooltip(b, root, "TutorialFans", {270, 660}, {460, 210}, "", -35);
    t.funsTooltip = &fans.panel;
    t.funsToolTipText = &tipText(fans);
    okButton(b, fans, "TutorialFansOk", 60, t, "Tutorial.OpenCashInfoPage",
             &Tutorial::OpenCashInfoPage);

    const Tip cash = tooltip(b, root, "TutorialCash", {270, 660}, {460, 230}, "", -55);
    t.cashTooltip = &cash.panel;
    auto& collect = cash.card.add<TutorCollectCoins>();
    collect.text = &tipText(cash);
    collect.progress = &b.slider("TutorialCashProgress", cash.card, {0, 10}, {360, 16});
    collect.tutor = &t;
    engine::Button& cashOk =
        okButton(b, cash, "TutorialCashOk", 70, t, "Tutorial.OpenStyleButtonPage",
                 &Tutorial::OpenStyleButtonPage);
    // OK starts hidden and collect.func is what shows it, so this button cannot lead to the style
    // step before the collector makes that call.
    cashOk.object().setActive(false);
    collect.func = [ok = engine::Ref<engine::Object>(cashOk.object())] { ok->setActive(true); };

    const Tip style = tooltip(b, root, "TutorialStyle", kLowTip, kSmallTip,
                              "🎸 Open BAND: your star needs a new look!");
    t.styleTooltip = &style.panel;
    // The offset is from the card's centre at (270, 720), which puts the sparkle at canvas point
    // (390, 320), far above the card. As a child of the card it is still hidden and shown with it.
    engine::Object& sparkle =
        b.picture("TutorialStyleSparkle", style.card, {120, -400}, {40, 40}, "🌟").object();
    t.styleToolTipContainer = &sparkle;

    const Tip styleBuy = tooltip(b, root, "TutorialStyleBuy", kHighTip, {460, 230},
                                 "✨ A new look makes your band popular. Get it!", -60);
    t.styleBuyTooltip = &styleBuy.panel;
    engine::Text* styleCost = nullptr;
    // No action is bound to this copy here; the ControlInfo text below only describes its press in
    // words. The same holds for the invite copy.
    t.styleBuyButton = &copyButton(b, styleBuy, "TutorialStyleBuyButton", "NEW LOOK", styleCost);
    t.styleBuyButton->object().add<ControlInfo>().operation =
        "the first style row's press (shared), Tutorial.OpenPopularityPage";
    t.styleBuyButtonCost = styleCost;

    const Tip popularity = tooltip(b, root, "TutorialPopularity", kHighTip, {460, 210},
                                   "🔥 Popularity multiplies the fans every song brings.", -35);
    t.popularityTooltip = &popularity.panel;
    okButton(b, popularity, "TutorialPopularityOk", 60, t, "Tutorial.EnableRecording",
             &Tutorial::EnableRecording);

    t.secondSongTooltip = &tooltip(b, root, "TutorialSecondSong", kLowTip, kSmallTip,
                                   "🎙 Tap REC to record another song!")
                               .panel;

    t.inviteTooltip =
        &tooltip(b, root, "TutorialInvite", kLowTip, kSmallTip, "🎉 Your band can grow! Open BAND.")
             .panel;

    const Tip inviteSecond = tooltip(b, root, "TutorialInviteSecond", kHighTip, {460, 230},
                                     "🎹 Invite a new member to play with you!", -60);
    t.inviteSecPlayerTooltip = &inviteSecond.panel;
    engine::Text* inviteCost = nullptr;
    t.inviteButtonCopy = &copyButton(b, inviteSecond, "TutorialInviteButton", "INVITE", inviteCost);
    t.inviteButtonCopy->object().add<ControlInfo>().operation =
        "PlayerButton.InvitePlayer (second member), Tutorial.SecPlayerInvited";
    t.inviteCostCopy = inviteCost;

    const Tip last = tooltip(b, root, "TutorialFinal", {270, 470}, {460, 250}, "", -35);
    t.finalTooltip = &last.panel;
    t.finalText = &tipText(last);
    okButton(b, last, "TutorialFinalOk", 70, t, "Tutorial.HideFinalTooltip",
             &Tutorial::HideFinalTooltip);

    // Hands come last: they point at controls in the tips too.
    t.handFirst = &hand(b, root, "TutorialHandFirst", {270, 840}, "👇");
    // Over the top of the first song's button, as the other hands sit over theirs.
    const engine::Vec2 firstSong = songCreateButtonAt(0);
    t.handRec = &hand(b, root, "TutorialHandRec", {firstSong.x, firstSong.y - 16}, "👇");
    // The bottom row is centred on 855, so a hand centred at 840 overlaps the upper part of its
    // button.
    t.handShop = &hand(b, root, "TutorialHandShop", {75, 840}, "👇");
    // The copied button is centred 45 below the tip's centre at 300, so it spans 310 to 380. A
    // 52-pixel hand centred at 392 starts at 366 and overlaps its lower edge. Moving kHighTip or
    // resizing the button means changing this point and the invite hand's too.
    t.handStyle = &hand(b, root, "TutorialHandStyle", {330, 392}, "👆");
    t.handInvite = &hand(b, root, "TutorialHandInvite", {330, 392}, "👆");
    return t;
}

} // namespace game
