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

#include <array>
#include <string>

namespace game {
namespace {

using stage::at;

// Lights high at the sides below the edge buttons, a sound system at the stage corner, things
// on the back wall, the mirror ball in the middle under the button row, effects at the front
// edge. A slot's biggest model is 64 pixels wide.
constexpr std::array<engine::Vec2, 8> kDecorSpots{
    {{40, 272}, {45, 478}, {150, 225}, {270, 200}, {495, 478}, {395, 215}, {500, 272}, {270, 258}}};

std::vector<engine::Ref<LocationItemPos>> buildDecorSlots(const Builder& b, engine::Object& root,
                                                          const core::Tuning& tuning) {
    engine::Object& decor = b.node("Decorations", &root);
    std::vector<engine::Ref<LocationItemPos>> slots;
    for (std::size_t i = 0; i < tuning.decorationSlots.size(); ++i) {
        const core::DecorationSlot& config = tuning.decorationSlots[i];
        engine::Vec2 spot = kDecorSpots[i % kDecorSpots.size()];
        spot.y += static_cast<float>(i / kDecorSpots.size()) * 40;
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
    const std::array<engine::Vec2, 2> spots{{{95, 505}, {445, 505}}};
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
