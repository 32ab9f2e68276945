/*
 * Builds a row of pressable member cards and two detail panels, and stores references to their
 * parts in PlayerButton, PlayerMenuState and ShopMenu. buildBandPage drives the work: entry adds
 * each card to the menu's bandContent, and panel makes the invitation and hired-member panels,
 * which share one spot and both start hidden. Pressing a card runs SelectPlayer on that card's own
 * component, while the hired panel's button opens the item page.
 */
#include "scene/band_page_builder.hpp"

#include "band/player_button.hpp"
#include "band/player_menu_state.hpp"
#include "core/tuning.hpp"
#include "scene/builder.hpp"
#include "scene/shop_builder.hpp"
#include "ui/shop_menu.hpp"

#include <string>

namespace game {
namespace {

constexpr engine::Vec2 kEntrySize{62, 92};
// Cards 62 wide at a step of 65 leave a gap of 3; the selection frame sticks out 2 on each side,
// so it still clears the next card by 1.
constexpr float kEntryStep = 65;
constexpr engine::Vec2 kPanelSize{500, 258};

// The card's top line: the hired mark in its left half, the star badge in its right half.
constexpr float kTopLineY = -36;
constexpr engine::Vec2 kBadgeSize{30, 16};

// The badge sits three levels above its text: Badge > Star > Number > StarText.
engine::Text& entryBadge(const Builder& b, engine::Object& entry, const std::string& text) {
    // The badge ends 2 short of the card's edge: 31 - 2 = 29, so its centre is at 14 and it spans
    // -1 to 29, clear of the hired mark, which spans -28 to -12.
    const float right = kEntrySize.x / 2 - 2;
    engine::Object& badge =
        b.node("StarBadge", &entry, {right - kBadgeSize.x / 2, kTopLineY}, kBadgeSize);
    engine::Object& star = b.picture("Star", badge, {-8, 0}, {14, 14}, "⭐").object();
    // The offset counts from the star, not the badge: -8 + 15 = 7, so the 16-wide number spans -1
    // to 15 and ends flush with the badge's right edge.
    engine::Object& number = b.node("Number", &star, {15, 0}, {16, 16});
    return b.label("StarText", number, {}, {16, 16}, text, 12, engine::Align::left,
                   Palette::gold());
}

PlayerButton& entry(const Builder& b, engine::Object& content, int kind,
                    const core::PlayerConfig& config) {
    const auto type = static_cast<core::PlayerType>(kind);
    // 3.5 is the middle of kinds 0 to 7, which centres the row: kind 0 lands at -227.5 and kind 7
    // at 227.5, so the cards reach 258.5 to either side, inside the 540-wide canvas. Another
    // member would push the row off centre.
    const float x = (static_cast<float>(kind) - 3.5f) * kEntryStep;
    // The entry's own picture makes it pressable; its first child is the selection frame.
    engine::Object& root =
        b.node("Band" + std::string(core::name(type)), &content, {x, 0}, kEntrySize);
    engine::Image& back = root.add<engine::Image>();
    back.color = Palette::row();
    back.cornerRadius = 10;
    engine::Image& frame = b.panel("Frame", root, {}, {kEntrySize.x + 4, kEntrySize.y + 4},
                                   Palette::buttonAlt(), false);
    frame.cornerRadius = 12;
    frame.object().setActive(false);

    auto& button = root.add<PlayerButton>();
    button.playerType = type;
    button.isPremium = config.premiumLevelStep.has_value();
    button.button = &root.add<engine::Button>();
    button.onButton = &b.node("On", &root, {}, kEntrySize);
    button.image.emplace_back(&b.picture("Picture", root, {0, -14}, {40, 40}, config.sprite));
    button.playerName = &b.label("Name", root, {0, 16}, {60, 16}, config.playerName, 12);
    button.cash =
        &b.label("Cost", root, {0, 34}, {60, 16}, "", 12, engine::Align::center, Palette::gold());
    // A member without a premium step shows "+1"; the same optional decides isPremium above.
    const std::string stars = "+" + std::to_string(config.premiumLevelStep.value_or(1));
    button.starText = &entryBadge(b, root, stars);

    // Overlays never block the press: a locked member can still be looked at. A member is
    // dimmed and padlocked where the hired mark would be (not by colour alone), its price
    // coloured while cash falls short.
    engine::Image& locked = b.panel("Locked", root, {}, kEntrySize, Palette::dim(), false);
    locked.cornerRadius = 10;
    b.picture("LockIcon", locked.object(), {-kEntrySize.x / 2 + 11, kTopLineY}, {16, 16}, "🔒");
    // The padlock is a child of this overlay, so switching the one object shows or hides both the
    // dimming and the lock.
    button.offButton = &locked.object();
    button.shortColor = Palette::shortfall();
    button.purchased =
        &b.picture("Hired", root, {-kEntrySize.x / 2 + 11, kTopLineY}, {16, 16}, "✅").object();
    button.purchased->setActive(false);

    const engine::Ref<PlayerButton> target(button);
    Builder::bind(*button.button, "PlayerButton.SelectPlayer",
                  [target] { target->SelectPlayer(); });
    return button;
}

// Makes one hidden panel whose name and star texts start empty. Only with withCost is there a
// price line; otherwise buttonCost is left unset.
PlayerMenuState& panel(const Builder& b, engine::Object& parent, const std::string& name,
                       const std::string& action, bool withCost) {
    engine::Image& back = b.panel(name, parent, {}, kPanelSize, Palette::row());
    back.cornerRadius = 16;
    engine::Object& root = back.object();
    auto& state = root.add<PlayerMenuState>();

    engine::Object& avatar = b.node("Avatar", &root, {-150, 0}, {190, 230});
    state.avatar = &avatar.add<engine::RawImage>();
    state.playerName = &b.label("Name", root, {90, -92}, {280, 40}, "", 28, engine::Align::center);
    state.playerName->bold = true;

    engine::Object& badge = b.node("StarBadge", &root, {90, -42}, {160, 40});
    b.picture("Star", badge, {-40, 0}, {30, 30}, "⭐");
    state.starText = &b.label("StarText", badge, {20, 0}, {80, 36}, "", 24, engine::Align::left,
                              Palette::gold());

    state.button = &b.button(name + "Button", root, {90, 70}, {240, 70}, action);
    if (withCost) {
        // Builder::button names its caption "Label", and this lookup relies on that name. The
        // caption moves up 14 so that the price, centred 16 below the middle, fits under it within
        // the 70-high button.
        engine::Object& caption = *state.button->object().find("Label");
        caption.transform().localPosition = {0, -14, 0};
        state.buttonCost = &b.label("Cost", state.button->object(), {0, 16}, {220, 30}, "", 22,
                                    engine::Align::center, Palette::gold());
    }
    root.setActive(false);
    return state;
}

} // namespace

void buildBandPage(const Builder& b, const ShopParts& shop, const core::Tuning& tuning) {
    ShopMenu& menu = shop.menu;
    // Card order matters: bindMemberLooks pairs member n with child n of bandContent, so nothing
    // else may be added there before these cards. The tuning must hold a player config for each
    // member, as both are indexed by kind.
    for (std::size_t kind = 0; kind < tuning.members.size(); ++kind)
        entry(b, *menu.bandContent, static_cast<int>(kind), tuning.config.players[kind]);

    // The invitation panel's button is bound to the selected member when it is selected.
    PlayerMenuState& invite = panel(b, shop.playerPanels, "InvitePanel", "INVITE", true);
    // Only the operation's name is recorded, without a listener; Builder::bind would add both.
    invite.button->object().add<ControlInfo>().operation = "PlayerButton.InvitePlayer (selected)";
    PlayerMenuState& hired = panel(b, shop.playerPanels, "MemberPanel", "UPGRADES", false);
    // The lambda reads instrumPage when the button is pressed, not now, so that page may be
    // assigned after this function has run.
    const engine::Ref<ShopMenu> target(menu);
    Builder::bind(*hired.button, "open the item page",
                  [target] { openShopPage(*target, *target->instrumPage); });
    menu.playerMenuStates = {&invite, &hired};
}

} // namespace game
