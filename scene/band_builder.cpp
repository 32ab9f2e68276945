#include "scene/band_builder.hpp"

#include "band/items_list.hpp"
#include "band/player.hpp"
#include "core/tuning.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"

#include <array>
#include <string>

namespace game {
namespace {

using stage::at;

// Back row: the musicians with the premium members at the wings; front row: the dancers.
constexpr std::array<engine::Vec2, 8> kMemberSpots{{{270, 340},
                                                    {150, 340},
                                                    {390, 340},
                                                    {150, 432},
                                                    {270, 432},
                                                    {390, 432},
                                                    {50, 340},
                                                    {490, 340}}};

struct ItemSpot {
    engine::Vec2 pos;
    float size;
};
// Instruments in hand and beside the member; style items as torso, head and feet.
constexpr std::array<ItemSpot, 3> kInstrumSpots{{{{34, 8}, 32}, {{-36, 20}, 26}, {{-27, -26}, 22}}};
constexpr std::array<ItemSpot, 3> kStyleSpots{{{{0, 16}, 22}, {{0, -38}, 26}, {{0, 40}, 18}}};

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
    auto& list = holder.add<ItemsList>();
    list.itemConfigs = config.itemConfigs;
    list.premiumItem = config.premiumItem;
    for (std::size_t s = 0; s < config.itemConfigs.size(); ++s) {
        engine::Image& look = b.picture("Look" + std::to_string(s), holder, {},
                                        {spot.size, spot.size}, config.itemConfigs[s].preview);
        // The starting look shows from the start; a premium item appears once granted.
        look.object().setActive(s == 0 && !config.premiumItem);
        list.itemsViews.emplace_back(&look.object());
    }
    list.dollarFX = &effect(b, "UpgradeFx", holder, {}, "💵", false);
    return list;
}

Player& member(const Builder& b, engine::Object& band, int kind, const core::Tuning& tuning) {
    const auto type = static_cast<core::PlayerType>(kind);
    const std::string name(core::name(type));
    const engine::Vec2 spot = kMemberSpots[static_cast<std::size_t>(kind) % kMemberSpots.size()];
    engine::Object& root = b.node(name, &band, at(spot.x, spot.y), {90, 110});
    auto& player = root.add<Player>();
    player.playerType = type;
    player.animator = &root.add<engine::Animator>();
    player.animator->controller = "BandIdle";

    const auto& config = tuning.config.players[static_cast<std::size_t>(kind)];
    b.picture("Body", root, {}, {66, 66}, config.sprite);
    const core::MemberItems& items = tuning.members[static_cast<std::size_t>(kind)];
    for (std::size_t j = 0; j < items.instrum.size(); ++j)
        player.instrum.emplace_back(&itemList(b, "Instrum" + std::to_string(j), root,
                                              items.instrum[j],
                                              kInstrumSpots[j % kInstrumSpots.size()]));
    for (std::size_t j = 0; j < items.style.size(); ++j)
        player.style.emplace_back(&itemList(b, "Style" + std::to_string(j), root, items.style[j],
                                            kStyleSpots[j % kStyleSpots.size()]));
    stage::setLayer(root, stage::kBandLayer);

    player.notesFx = &effect(b, "NotesFx", root, {0, -52}, "🎵", true);
    player.dollarFx = &effect(b, "DollarFx", root, {}, "💵", false);
    // Frames the member alone, clear of the row in front.
    engine::Object& cam = b.node(name + "Cam", &root, {0, -4}, {104, 104});
    cam.add<engine::Camera>().cullingMask = 1 << stage::kBandLayer;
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

} // namespace game
