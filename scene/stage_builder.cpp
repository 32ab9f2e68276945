#include "scene/stage_builder.hpp"

#include "band/player.hpp"
#include "core/tuning.hpp"
#include "core/ui_objects.hpp"
#include "economy/crowd_body.hpp"
#include "locations/location_item_pos.hpp"
#include "scene/band_builder.hpp"
#include "scene/builder.hpp"
#include "scene/crowd_builder.hpp"
#include "scene/stage_layout.hpp"
#include "ui/stage_mood.hpp"

#include <array>
#include <string>

namespace game {
namespace {

using stage::at;

// Where each decoration stands, by what it is: the lights and the fireworks high beside the
// venue's sign, the screen, the mirror ball and the neon sign hanging from the truss over the
// band, the poster on the wall at the left, the sound system and the fog at the front corners
// of the stage. All clear of the screen's rows and edge buttons; a slot's biggest model is 64
// pixels wide. Slots beyond these repeat them a little lower.
constexpr std::array<engine::Vec2, 8> kDecorSpots{
    {{114, 200}, {36, 452}, {50, 266}, {270, 258}, {504, 452}, {390, 258}, {432, 200}, {150, 258}}};

std::vector<engine::Ref<LocationItemPos>> buildDecorSlots(const Builder& b, engine::Object& root,
                                                          const core::Tuning& tuning) {
    engine::Object& decor = b.node("Decorations", &root);
    std::vector<engine::Ref<LocationItemPos>> slots;
    for (std::size_t i = 0; i < tuning.decorationSlots.size(); ++i) {
        const core::DecorationSlot& config = tuning.decorationSlots[i];
        engine::Vec2 spot = kDecorSpots[i % kDecorSpots.size()];
        const std::size_t tier = i / kDecorSpots.size();
        spot.y += static_cast<float>(tier) * 40;
        engine::Object& slot =
            b.node("DecorSlot" + std::to_string(i), &decor, at(spot.x, spot.y), {60, 60});
        auto& pos = slot.add<LocationItemPos>();
        pos.itemLevelConfigs = config.itemLevelConfigs;
        pos.premiumItem = config.premiumItem;
        pos.itemPosition = &b.node("ItemPosition", &slot, {}, {60, 60});
        engine::Object& fx = b.node("FxDollarPosition", &slot, {}, {60, 60});
        auto& buy = fx.add<engine::ParticleSystem>();
        buy.loop = false;
        if (!config.itemLevelConfigs.empty()) buy.sprite = config.itemLevelConfigs.front().buyFX;
        pos.fxDollarPosition = &fx;
        stage::setLayer(slot, stage::kDecorLayer);
        fx.layer = stage::kEffectLayer;
        slots.emplace_back(&pos);
    }
    return slots;
}

std::vector<engine::Ref<engine::ParticleSystem>> buildBoostEffects(const Builder& b,
                                                                   engine::Object& root) {
    engine::Object& group = b.node("BoostFx", &root);
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    const std::array<engine::Vec2, 2> spots{{{110, 476}, {430, 476}}};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        engine::Object& o =
            b.node("BoostFx" + std::to_string(i), &group, at(spots[i].x, spots[i].y), {60, 60});
        auto& fx = o.add<engine::ParticleSystem>();
        fx.sprite = "🔥";
        fx.rate = 14;
        fx.speed = 120;
        o.layer = stage::kEffectLayer;
        effects.emplace_back(&fx);
    }
    return effects;
}

// A coin that flies from the crowd to the cash label; copies start hidden until their
// flight begins.
engine::Template coin() {
    return [](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Image& picture = b.picture("Coin", parent, {}, {28, 28}, "🪙");
        engine::Object& o = picture.object();
        o.layer = stage::kEffectLayer;
        o.setActive(false);
        return o;
    };
}

void coinFlight(core::SceneObjects& stage) {
    stage.crowdParticle = coin();
    stage.crowdParticleNoise.keys = {{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, -1}, {1, 0}};
    stage.crowdParticleScale.keys = {{0, 0.4f}, {0.15f, 1}, {0.85f, 1}, {1, 0.3f}};
    stage.crowdNoiseRand = {-30, 30};
    stage.crowdParticleSpeed = 1.2f;
    stage.sinc = false;
}

} // namespace

void addStageMood(core::SceneObjects& stage, core::CameraController& camera) {
    engine::Object& root = stage.object();
    auto& mood = root.add<StageMood>();
    mood.camera = camera.camAnim;
    mood.stage = &root.add<engine::Animator>();
    mood.stage->controller = "StageMood";
    mood.boostEffects = stage.recordBoostFX;
    mood.crowd = stage.crowd;
}

core::SceneObjects& buildStage(const Builder& b, const core::Tuning& tuning) {
    engine::Object& root =
        b.node("Stage", nullptr, {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2},
               {engine::kCanvasWidth, engine::kCanvasHeight});
    auto& stage = root.add<core::SceneObjects>();

    engine::Object& level = b.node("Level", &root);
    stage.level = &level;
    // Stands in until the saved location's model replaces it in the first frame.
    tuning.config.levelsConfigs.front().model(level);

    stage.locationItemsPoses = buildDecorSlots(b, root, tuning);
    stage.players = buildBand(b, root, tuning);
    stage.recordBoostFX = buildBoostEffects(b, root);
    stage.crowd = buildCrowd(b, root, tuning.config);
    // Not read by the game: each venue model carries its own name sign.
    stage.locationName = &b.label("LocationName", root, {}, {}, "");
    coinFlight(stage);

    root.setActive(false);
    return stage;
}

} // namespace game
