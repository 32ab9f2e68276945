#include "scene/band_builder.hpp"

#include "band/items_list.hpp"
#include "band/member_look.hpp"
#include "band/player.hpp"
#include "band/player_button.hpp"
#include "core/tuning.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"

#include <array>
#include <string>
#include <vector>

namespace game {
namespace {

using stage::at;

// Where each member stands: its feet on the stage floor, the musicians in a row at the back,
// the dancers with the guests of honour at the wings in a row along the front. Each figure
// (with the light behind it and what it holds) is about 120 by 150 at full size: at these
// scales the two rows stand clear of one another, the figures of a row clear of their
// neighbours, and all of them inside the picture with the whole band hired.
struct Spot {
    engine::Vec2 feet;
    float scale;
};
constexpr float kBackRowFeet = 360;
constexpr float kFrontRowFeet = 476;
constexpr float kBackRowScale = 0.8f;
constexpr float kFrontRowScale = 0.78f;
constexpr auto kMemberSpots = std::to_array<Spot>({{{270, kBackRowFeet}, kBackRowScale},
                                                   {{140, kBackRowFeet}, kBackRowScale},
                                                   {{400, kBackRowFeet}, kBackRowScale},
                                                   {{164, kFrontRowFeet}, kFrontRowScale},
                                                   {{372, kFrontRowFeet}, kFrontRowScale},
                                                   {{268, kFrontRowFeet}, kFrontRowScale},
                                                   {{60, kFrontRowFeet}, kFrontRowScale},
                                                   {{476, kFrontRowFeet}, kFrontRowScale}});
// A new member needs its spot: the loader takes up to core::kBandMembers members.
static_assert(kMemberSpots.size() == core::kBandMembers);
constexpr engine::Vec2 kMemberSize{100, 130};

struct ItemSpot {
    engine::Vec2 pos;
    float size;
    float angle = 0;
};
// How a member carries its main instrument: in its hands across the body, on a stand in front
// (keys), or on a desk in front (turntables).
enum class Carry { held, keys, desk };
// One composed figure: the main instrument carried, the second beside the member (a prop on
// the floor, headphones round the neck), the third (a microphone and the like) on a stand;
// the outfit on the torso, the hat on the head, the shoes at the feet. A member drawn from
// the waist up (the singers) stands on legs of its own; a dancer's picture is the whole body.
struct Figure {
    ItemSpot body;
    std::array<ItemSpot, 3> instrum;
    std::array<ItemSpot, 3> style;
    bool legs;
    Carry carry;
};
constexpr std::array<ItemSpot, 3> kHalfStyle{{{{0, 22}, 28}, {{0, -56}, 38}, {{0, 64}, 24}}};
constexpr Figure kGuitarist{{{0, -10}, 96},
                            {{{{18, 22}, 60, -30}, {{-46, 46}, 32}, {{-34, -16}, 22}}},
                            kHalfStyle,
                            true,
                            Carry::held};
constexpr Figure kKeys{{{0, -10}, 96},
                       {{{{0, 30}, 66}, {{-46, 46}, 32}, {{36, -16}, 22}}},
                       kHalfStyle,
                       true,
                       Carry::keys};
constexpr Figure kDeejay{{{0, -10}, 96},
                         {{{{-16, 30}, 40}, {{0, 8}, 30}, {{22, 30}, 32}}},
                         kHalfStyle,
                         true,
                         Carry::desk};
constexpr Figure kDancer{{{0, 0}, 106},
                         {{{{28, -6}, 40, -20}, {{-42, 46}, 28}, {{-34, -18}, 22}}},
                         {{{{0, 2}, 26}, {{0, -48}, 34}, {{0, 54}, 22}}},
                         false,
                         Carry::held};

const Figure& figureOf(core::PlayerType type) {
    switch (type) {
    case core::PlayerType::PianoPlayer:
        return kKeys;
    case core::PlayerType::DJMixerPlayer:
        return kDeejay;
    case core::PlayerType::DancerFirst:
    case core::PlayerType::DancerSecond:
    case core::PlayerType::DancerThird:
        return kDancer;
    default:
        return kGuitarist;
    }
}

engine::ParticleSystem& effect(const Builder& b, const std::string& name, engine::Object& parent,
                               engine::Vec2 pos, const engine::Sprite& sprite, bool loop) {
    engine::ParticleSystem& fx = b.node(name, &parent, pos, {40, 40}).add<engine::ParticleSystem>();
    fx.sprite = sprite;
    fx.loop = loop;
    fx.object().layer = stage::kEffectLayer;
    return fx;
}

ItemsList& itemList(const Builder& b, const std::string& name, engine::Object& member,
                    const core::ItemListConfig& config, ItemSpot spot) {
    engine::Object& holder = b.node(name, &member, spot.pos, {spot.size, spot.size});
    holder.transform().localRotation = spot.angle;
    auto& list = holder.add<ItemsList>();
    list.itemConfigs = config.itemConfigs;
    list.premiumItem = config.premiumItem;
    for (std::size_t s = 0; s < config.itemConfigs.size(); ++s) {
        engine::Image& look = b.picture(name + "Look" + std::to_string(s), holder, {},
                                        {spot.size, spot.size}, config.itemConfigs[s].preview);
        // The starting look shows from the start; a premium item appears once granted.
        look.object().setActive(s == 0 && !config.premiumItem);
        list.itemsViews.emplace_back(&look.object());
    }
    list.dollarFX = &effect(b, "UpgradeFx", holder, {}, "💵", false);
    return list;
}

// Legs and the microphone's stand, drawn before the body so that the member stands in front.
void frame(const Builder& b, engine::Object& root, const Figure& figure, bool microphone) {
    const engine::Color denim = engine::Color::rgb(0x2c3550);
    const engine::Color steel = engine::Color::rgb(0x8a8aa0);
    if (figure.legs)
        for (float x : {-11.0f, 11.0f})
            b.panel("Leg", root, {x, 48}, {14, 24}, denim, false).cornerRadius = 5;
    if (microphone) {
        const ItemSpot& mic = figure.instrum[2];
        b.panel("Stand", root, {mic.pos.x, (mic.pos.y + 64) / 2}, {3, 64 - mic.pos.y}, steel,
                false);
    }
}

// What the main instrument rests on: the keys' stand (behind the member's body, under the
// keys), or the desk the turntables stand on (in front of the body).
void support(const Builder& b, engine::Object& root, const Figure& figure) {
    const engine::Color steel = engine::Color::rgb(0x8a8aa0);
    if (figure.carry == Carry::keys)
        for (float angle : {-35.0f, 35.0f}) {
            engine::Image& leg = b.panel("KeysStand", root, {0, 50}, {4, 36}, steel, false);
            leg.object().transform().localRotation = angle;
        }
    if (figure.carry == Carry::desk) {
        b.panel("Desk", root, {0, 50}, {84, 28}, engine::Color::rgb(0x2a2a36), false).cornerRadius =
            4;
        b.panel("DeskTop", root, {0, 38}, {88, 5}, engine::Color::rgb(0x5a5a70), false);
    }
}

Player& member(const Builder& b, engine::Object& band, int kind, const core::Tuning& tuning) {
    const auto type = static_cast<core::PlayerType>(kind);
    const std::string name(core::name(type));
    const Spot& spot = kMemberSpots.at(static_cast<std::size_t>(kind));
    const Figure& figure = figureOf(type);
    engine::Object& root = b.node(
        name, &band, at(spot.feet.x, spot.feet.y - kMemberSize.y / 2 * spot.scale), kMemberSize);
    root.transform().localScale = {spot.scale, spot.scale, 1};
    auto& player = root.add<Player>();
    player.playerType = type;
    player.animator = &root.add<engine::Animator>();
    player.animator->controller = "BandIdle";
    // Moves by its animator's controller; dims while the shop shows it without it being hired.
    root.add<engine::Motion>().phase = static_cast<float>(kind) * 0.37f;
    root.add<engine::CanvasGroup>();

    // A soft light behind the figure sets it apart from the room and its neighbours.
    b.panel("Halo", root, {0, -8}, {112, 112}, engine::Color::rgb(0xfff4d6, 0.09f), false)
        .cornerRadius = 56;
    b.panel("Shadow", root, {0, 62}, {78, 14}, engine::Color::rgb(0x000000, 0.35f), false)
        .cornerRadius = 7;
    const auto& config = tuning.config.players[static_cast<std::size_t>(kind)];
    const core::MemberItems& items = tuning.members[static_cast<std::size_t>(kind)];
    // Drawn back to front: the prop on the floor, the legs and the stand, the body, what the
    // member wears, what it holds. The lists keep their item order for the systems.
    std::vector<engine::Ref<ItemsList>> instrum(items.instrum.size());
    const auto instrument = [&](std::size_t j) {
        instrum[j] = &itemList(b, "Instrum" + std::to_string(j), root, items.instrum[j],
                               figure.instrum[j % figure.instrum.size()]);
    };
    // Headphones go round the neck, over the body; any other second item stands behind.
    const bool worn = figure.carry == Carry::desk;
    if (instrum.size() > 1 && !worn) instrument(1);
    frame(b, root, figure, instrum.size() > 2 && figure.carry != Carry::desk);
    if (figure.carry == Carry::keys) support(b, root, figure);
    b.picture("Body", root, figure.body.pos, {figure.body.size, figure.body.size}, config.sprite);
    for (std::size_t j = 0; j < items.style.size(); ++j)
        player.style.emplace_back(&itemList(b, "Style" + std::to_string(j), root, items.style[j],
                                            figure.style[j % figure.style.size()]));
    if (figure.carry == Carry::desk) support(b, root, figure);
    for (std::size_t j = 0; j < instrum.size(); ++j)
        if (j != 1 || worn) instrument(j);
    player.instrum = std::move(instrum);
    stage::setLayer(root, stage::kBandLayer);

    player.notesFx = &effect(b, "NotesFx", root, {0, -60}, "🎵", true);
    player.dollarFx = &effect(b, "DollarFx", root, {}, "💵", false);
    // Frames the member alone, clear of the row in front.
    engine::Object& cam = b.node(name + "Cam", &root, {0, -18}, {118, 110});
    cam.add<engine::Camera>().cullingMask =
        core::layerBit(stage::kBandLayer) | core::layerBit(stage::kCandidateLayer);
    cam.layer = stage::kMemberCameraLayer;
    cam.setActive(false);
    player.cam = &cam;
    return player;
}

} // namespace

std::vector<engine::Ref<Player>> buildBand(const Builder& b, engine::Object& stageRoot,
                                           const core::Tuning& tuning) {
    engine::Object& band = b.node("Band", &stageRoot);
    std::vector<engine::Ref<Player>> players;
    for (std::size_t kind = 0; kind < tuning.members.size(); ++kind)
        players.emplace_back(&member(b, band, static_cast<int>(kind), tuning));
    return players;
}

void bindMemberLooks(const std::vector<engine::Ref<Player>>& players, engine::Object& bandContent,
                     engine::Object& bandPage) {
    if (players.empty()) return;
    auto& looks = players.front()->object().parent()->add<MemberLooks>();
    looks.bandPage = &bandPage;
    for (std::size_t n = 0; n < players.size(); ++n) {
        engine::Object& root = players[n]->object();
        MemberLooks::Member& look = looks.members.emplace_back();
        look.figure = &root;
        look.group = root.get<engine::CanvasGroup>();
        if (static_cast<int>(n) < bandContent.childCount())
            look.entry = bandContent.child(static_cast<int>(n)).get<PlayerButton>();
        auto& walk = root.add<engine::Animation>();
        walk.clip = root.worldPosition().x < engine::kCanvasWidth / 2 ? clip::kWalkOnLeft
                                                                      : clip::kWalkOnRight;
        look.walkOn = &walk;
    }
}

} // namespace game
