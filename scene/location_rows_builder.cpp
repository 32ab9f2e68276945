#include "scene/location_rows_builder.hpp"

#include "core/ui_objects.hpp"
#include "locations/location_item_button.hpp"
#include "scene/builder.hpp"

#include <string>

namespace game {
namespace {

constexpr int kColumns = 2;
// Four lines of cards fit between the page's title and the banner.
constexpr engine::Vec2 kCard{254, 88};
constexpr float kGap = 4;

// Cards fill the content two to a line from its top, in the order they are made.
engine::Vec2 cardSpot(const engine::Object& content, int index) {
    const float top = -content.transform().size.y / 2;
    const int column = index % kColumns;
    const int line = index / kColumns;
    return {(static_cast<float>(column) - 0.5f) * (kCard.x + kGap),
            top + kCard.y / 2 + static_cast<float>(line) * (kCard.y + kGap)};
}

engine::Object& row(const Builder& b, engine::Object& content, bool premium) {
    const int index = content.childCount();
    const std::string n = std::to_string(index);
    engine::Image& card = b.panel("DecorRow" + n, content, cardSpot(content, index), kCard,
                                  premium ? engine::Color::rgb(0x4a2f5c) : Palette::row());
    card.cornerRadius = 12;
    engine::Object& o = card.object();
    auto& r = o.add<LocationItemButton>();
    r.isPremium = premium;

    r.image = &b.picture("DecorImage" + n, o, {-96, -10}, {44, 44}, "");
    r.itemLevelText = &b.label("DecorLevel" + n, o, {-96, 29}, {50, 20}, "0", 15,
                               engine::Align::center, Palette::gold());
    r.itemNameText =
        &b.label("DecorName" + n, o, {10, -30}, {150, 22}, "", 16, engine::Align::left);
    r.itemNameText->bold = true;
    r.nextLevelImage = &b.picture("DecorNextImage" + n, o, {108, -30}, {24, 24}, "");
    // The arrow goes with the next look: at the maximum there is none.
    b.label("NextArrow", r.nextLevelImage->object(), {-20, 0}, {16, 20}, "›", 16,
            engine::Align::center, Palette::textDim());

    r.progress = &b.slider("DecorProgress" + n, o, {-12, -7}, {110, 10});
    r.itemLevelMaxText = &b.label("DecorStep" + n, o, {66, -7}, {40, 18}, "0/0", 14,
                                  engine::Align::left, Palette::textDim());
    // A premium item has one step: nothing to show on the way to it.
    if (premium) {
        r.progress->object().setActive(false);
        r.itemLevelMaxText->object().setActive(false);
    }

    // Panel › label › text: the panel hides as a whole, the label on its own.
    engine::Object& incomePanel = b.node("DecorIncomePanel" + n, &o, {-12, 13}, {110, 20});
    engine::Object& income = b.node("DecorIncome" + n, &incomePanel, {}, {110, 20});
    r.cashPerSecText = &b.label("DecorCashPerSec" + n, income, {}, {110, 20}, "", 14,
                                engine::Align::left, engine::Color::rgb(0x7ee08a));

    engine::Button& upgrade = b.button("DecorUpgrade" + n, o, {76, 26}, {96, 28}, "");
    r.button = &upgrade;
    r.costText = upgrade.object().find("Label")->get<engine::Text>();
    r.costText->fontSize = 16;
    r.maxLevel = &b.label("DecorMax" + n, o, {76, 26}, {96, 28}, "MAX", 18, engine::Align::center,
                          Palette::gold())
                      .object();
    r.maxLevel->setActive(false);

    // Drawn over the card while it cannot be used; the button, greyed then, stays above it.
    engine::Image& holder = b.panel("DecorHolder" + n, o, {}, kCard, Palette::dim());
    holder.cornerRadius = 12;
    r.holder = &holder.object();
    r.holder->setActive(false);
    upgrade.object().setSiblingIndex(holder.object().siblingIndex());
    // On the line of the steps, which a locked row hides: the income's line below would run
    // into the button.
    engine::Object& locked = b.node("DecorLocked" + n, &o, {0, -7}, {kCard.x, 22});
    b.picture("LockIcon", locked, {-62, 0}, {18, 18}, "🔒");
    r.lockedByLocationText =
        &b.label("DecorLockedText" + n, locked, {38, 0}, {176, 22}, "", 14, engine::Align::left);
    locked.setActive(false);
    // Between the level and the button, over the dimmed card.
    r.shortfall = &b.label("DecorShort" + n, o, {-21, 29}, {96, 18}, "", 13, engine::Align::left,
                           Palette::shortfall());
    r.shortfall->object().setActive(false);

    const engine::Ref<LocationItemButton> ref(r);
    Builder::bind(upgrade, "LocationItemButton.Upgrade", [ref] { ref->Upgrade(); });
    return o;
}

} // namespace

void bindLocationRowTemplates(core::UIObjects& ui) {
    ui.locationTemplate = [](engine::Object& content) -> engine::Object& {
        return row(Builder(content.scene()), content, false);
    };
    ui.premiumLocationTemplate = [](engine::Object& content) -> engine::Object& {
        return row(Builder(content.scene()), content, true);
    };
}

} // namespace game
