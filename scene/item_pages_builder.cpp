/*
 * Supplies the contents of the shop's item pages as templates: functions that build a page or an
 * upgrade row under whatever parent they are given. Storing them builds nothing; a page appears
 * when its template is called, and rows are then made inside that page's "Rows" node, whose
 * parent's name they read to name their own buttons. The tab graphics, in contrast, are built at
 * once and handed to a switcher. A separate pass gives band members' final looks their own dance.
 */
#include "scene/item_pages_builder.hpp"

#include "band/item_switcher.hpp"
#include "band/items_list.hpp"
#include "band/player.hpp"
#include "band/player_item_button.hpp"
#include "band/player_set_node.hpp"
#include "core/ui_objects.hpp"
#include "economy/dance_anim.hpp"
#include "scene/builder.hpp"
#include "scene/shop_builder.hpp"
#include "ui/point_to_point_particle.hpp"
#include "ui/shop_menu.hpp"

#include <string>

namespace game {
namespace {

constexpr engine::Vec2 kPageSize{520, 380};
// Three rows fit between the tabs and the banner.
constexpr engine::Vec2 kRowSize{510, 86};
// A row's height of 86 plus a gap of 6.
constexpr float kRowStep = 92;
constexpr engine::Vec2 kUpgradeSize{130, 46};
// The button and its maximum sit high enough to leave a line below for what cash lacks.
constexpr engine::Vec2 kUpgradeAt{178, -8};

struct RowLook {
    // Kept as a bare pointer and copied into the row templates, so it must point to text that
    // lives as long as they do, such as the literals used here.
    const char* kind; // "Instrum" or "Style": names the page's controls
    bool premium;
};

// Pages are named by their index under the content (the n-th regular member), rows by their
// index under the page, so every upgrade button has its own name.
engine::Template pageTemplate(const char* kind) {
    // The template runs long after this call, so it owns a copy of the text.
    const std::string prefix = kind;
    return [prefix](engine::Object& content) -> engine::Object& {
        const Builder b(content.scene());
        // The count is read before the page is added: with two pages already there, the next
        // instrument page becomes "InstrumPage2".
        const std::string name = prefix + "Page" + std::to_string(content.childCount());
        engine::Object& root = b.node(name, &content, {}, kPageSize);
        auto& node = root.add<PlayerSetNode>();
        node.image = &b.picture("Avatar", root, {-225, -165}, {40, 40}, "");
        node.playerName =
            &b.label("Name", root, {-40, -165}, {300, 36}, "", 24, engine::Align::left);
        node.playerName->bold = true;
        // Rows must be direct children of this node, because the row template takes the page's
        // name from its parent. It is 320 high, enough for three rows of 86 with their gaps (270).
        node.content = &b.node("Rows", &root, {0, 9}, {kPageSize.x, kPageSize.y - 60});
        return root;
    };
}

void styleStream(engine::Object& particles) {
    auto& stream = particles.add<PointToPointParticle>();
    stream.particle = [](engine::Object& parent) -> engine::Object& {
        const Builder pb(parent.scene());
        engine::Image& heart = pb.picture("PopParticle", parent, {}, {26, 26}, "💖");
        heart.object().setActive(false);
        return heart.object();
    };
    stream.count = 12;
    stream.noise = {-60, 60};
    stream.speed = {0.9f, 1.6f};
    // The noise weight is 0 at both ends and 1 halfway, while the size below grows from 0.6 to 1
    // and then shrinks to 0.4.
    stream.noiseCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    stream.scaleCurve.keys = {{0, 0.6f}, {0.5f, 1}, {1, 0.4f}};
}

engine::Template rowTemplate(RowLook look) {
    return [look](engine::Object& rows) -> engine::Object& {
        const Builder b(rows.scene());
        const int index = rows.childCount();
        const std::string page = rows.parent()->name();
        // Rows 0, 1 and 2 land at -92, 0 and 92, centred in the node; a fourth at 184 would run
        // past its lower edge at 160.
        const float y = -kRowStep + kRowStep * static_cast<float>(index);
        engine::Image& back = b.panel("Row" + std::to_string(index), rows, {0, y}, kRowSize,
                                      look.premium ? engine::Color::rgb(0x4a3a1f) : Palette::row());
        back.cornerRadius = 12;
        engine::Object& root = back.object();
        auto& r = root.add<PlayerItemButton>();
        r.anim = &root.add<engine::Animator>();

        r.image = &b.picture("Picture", root, {-210, -6}, {54, 54}, "");
        engine::Image& level = b.panel("LevelBadge", root, {-188, 26}, {34, 22}, Palette::dim());
        level.cornerRadius = 8;
        r.itemLevelText = &b.label("Level", level.object(), {}, {34, 22}, "0", 14);
        r.itemNameText = &b.label("Name", root, {-55, -26}, {230, 26}, "", 20, engine::Align::left);
        r.valueText = &b.label("Value", root, {65, -26}, {80, 26}, "", 18, engine::Align::right,
                               Palette::gold());
        r.progress = &b.slider("Progress", root, {-70, 2}, {200, 12});
        r.itemLevelMaxText = &b.label("Steps", root, {60, 2}, {60, 20}, "", 16, engine::Align::left,
                                      Palette::textDim());
        r.newItemText = &b.label("NextItem", root, {-65, 26}, {210, 22}, "", 15,
                                 engine::Align::left, Palette::textDim());
        r.nextLevelImage = &b.picture("NextPicture", root, {60, 26}, {26, 26}, "");

        // Takes the digits after "Page" in the page's name: row 1 of "InstrumPage2" gets
        // "InstrumUpgrade2_1". A page name without "Page" in it would break this, so keep it in
        // step with the page template.
        const std::string button = look.kind + std::string("Upgrade") +
                                   page.substr(page.find("Page") + 4) + "_" + std::to_string(index);
        r.button = &b.button(button, root, kUpgradeAt, kUpgradeSize, "",
                             look.premium ? Palette::gold() : Palette::button());
        r.costText = r.button->object().find("Label")->get<engine::Text>();
        r.costText->fontSize = 22;
        // While cash is short the button greys itself and the line below says what is missing.
        r.shortfall = &b.label("Short", root, {kUpgradeAt.x, 30}, {kUpgradeSize.x, 18}, "", 14,
                               engine::Align::center, Palette::shortfall());
        // The holder is the shortfall line's own object, so hiding it hides that text and nothing
        // else of the row.
        r.holder = &r.shortfall->object();
        r.holder->setActive(false);
        // Same place and size as the upgrade button and built after it, so once shown it covers
        // the button completely.
        engine::Image& max =
            b.panel("Max", root, kUpgradeAt, kUpgradeSize, engine::Color::rgb(0x3c8d4f));
        max.cornerRadius = 12;
        b.label("Label", max.object(), {}, kUpgradeSize, "MAX", 24).bold = true;
        r.maxLevel = &max.object();
        r.maxLevel->setActive(false);

        engine::Object& fx = b.node("UpgradeFx", &root, kUpgradeAt, {60, 60});
        r.particles = &fx.add<engine::ParticleSystem>();
        r.particles->sprite = look.premium ? "🌟" : "✨";
        r.particles->loop = false;
        // Compared as a string, since == on two char pointers would compare addresses. Regular and
        // premium style rows both get the heart stream.
        if (std::string(look.kind) == "Style") styleStream(fx);

        const engine::Ref<PlayerItemButton> target(r);
        Builder::bind(*r.button, "PlayerItemButton.Upgrade", [target] { target->Upgrade(); });
        return root;
    };
}

// A tab face under the tab's caption: the pressable look, or the look of the open tab.
engine::Object& tabFace(const Builder& b, engine::Button& tab, const std::string& name,
                        engine::Color color) {
    engine::Image& face =
        b.panel(name, tab.object(), {}, tab.object().transform().size, color, false);
    face.cornerRadius = 12;
    // Builder adds the face as the last child, over the caption; index 0 moves it beneath. A
    // second face on the same tab goes beneath the first in turn.
    face.object().setSiblingIndex(0);
    return face.object();
}

void tabs(const Builder& b, const ShopParts& shop) {
    auto& switcher = shop.menu.instrumPage->add<ItemSwitcher>();
    switcher.InstrumActive = &tabFace(b, shop.instrumTab, "InstrumActive", Palette::row());
    switcher.InstrumNonActive = &tabFace(b, shop.instrumTab, "InstrumNonActive", Palette::button());
    switcher.StyleActive = &tabFace(b, shop.styleTab, "StyleActive", Palette::row());
    switcher.StyleNonActive = &tabFace(b, shop.styleTab, "StyleNonActive", Palette::button());
    // Sets the opening state to the instrument tab. It has to follow the four assignments above,
    // as the faces are all built visible and the switcher needs its pointers.
    switcher.SwitchToInstrum();

    const engine::Ref<ItemSwitcher> target(switcher);
    Builder::bind(shop.instrumTab, "ItemSwitcher.SwitchToInstrum",
                  [target] { target->SwitchToInstrum(); });
    Builder::bind(shop.styleTab, "ItemSwitcher.SwitchToStyle",
                  [target] { target->SwitchToStyle(); });
}

} // namespace

// Premium rows keep the same kind as regular ones, so their buttons follow the same naming and
// differ only in colours and sparkle.
void buildItemPages(const Builder& b, const ShopParts& shop, core::UIObjects& ui) {
    ui.instrumTemplate = pageTemplate("Instrum");
    ui.styleTemplate = pageTemplate("Style");
    ui.instrumButtonTemplate = rowTemplate({"Instrum", false});
    ui.styleButtonTemplate = rowTemplate({"Style", false});
    ui.premiumInstrumTemplate = rowTemplate({"Instrum", true});
    ui.premiumStyleTemplate = rowTemplate({"Style", true});
    tabs(b, shop);
}

void addDanceLooks(const core::SceneObjects& stage) {
    for (const auto& member : stage.players) {
        // Taking front() or back() of an empty vector is undefined, so members without a style
        // item or without looks are passed over and get no dance of their own.
        if (member->style.empty() || member->style.front()->itemsViews.empty()) continue;
        engine::Object& look = *member->style.front()->itemsViews.back();
        auto& dance = look.add<engine::Animator>();
        // Must equal the name under which addMotionClips registers this member's dance: the type's
        // name followed by "Dance".
        dance.controller = std::string(core::name(member->playerType)) + "Dance";
        auto& anim = look.add<DanceAnim>();
        anim.anim = &dance;
        anim.player = member;
    }
}

} // namespace game
