#include "scene/venue_models.hpp"

#include "core/tuning.hpp"
#include "locations/location_item_pos.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"
#include "ui/object_rotator.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace game {
namespace {

using stage::at;

engine::Color darker(engine::Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

engine::Color withAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

// How a venue is lit: the bigger the venue, the more and the wider the lights. Curtains frame
// the stage of the grander rooms, a starry sky opens above the stadium.
struct Rig {
    int lamps;
    float beamWidth;
    float beamAlpha;
    engine::Sprite lamp;
    bool curtains;
    bool sky;
};
constexpr std::array<Rig, 5> kRigs{{
    {1, 60, 0.10f, "💡", false, false},
    {2, 70, 0.13f, "🏮", false, false},
    {4, 60, 0.18f, "🔦", false, false},
    {5, 80, 0.16f, "🕯️", true, false},
    {6, 110, 0.14f, "🔆", false, true},
}};

// Props on the back wall between the musicians and on the floor, clear of the decoration
// slots and the band.
constexpr std::array<engine::Vec2, 3> kPropSpots{{{210, 300}, {330, 300}, {90, 400}}};
// Below the screen's button row, and between its edge buttons.
constexpr float kLampY = 178;
constexpr float kRigLeft = 100;
constexpr float kRigRight = 440;
constexpr float kFloorTop = 384;
// The venue's name on the front of the stage.
constexpr engine::Vec2 kSignAt{270, 505};
constexpr engine::Vec2 kSignSize{240, 30};

void lights(const Builder& b, engine::Object& root, const Rig& rig, const core::VenueLook& look) {
    b.panel("Truss", root, at(270, kLampY - 22), {540, 8}, darker(look.background, 0.5f), false);
    for (int i = 0; i < rig.lamps; ++i) {
        // Lamps spread evenly and lean their beams towards the middle of the stage.
        const float x = kRigLeft + (kRigRight - kRigLeft) * (static_cast<float>(i) + 0.5f) /
                                       static_cast<float>(rig.lamps);
        const float lean = (x - 270) / 270;
        engine::Image& beam =
            b.panel("Beam" + std::to_string(i), root, at(x - lean * 30, 290), {rig.beamWidth, 230},
                    withAlpha(look.light, rig.beamAlpha), false);
        beam.object().transform().localRotation = lean * 14.0f;
        b.panel("Pool" + std::to_string(i), root, at(x - lean * 80, kFloorTop + 40),
                {rig.beamWidth * 1.6f, 28}, withAlpha(look.light, rig.beamAlpha * 1.5f), false)
            .cornerRadius = 14;
        b.picture("Lamp" + std::to_string(i), root, at(x, kLampY), {34, 34}, rig.lamp);
    }
}

void curtains(const Builder& b, engine::Object& root) {
    const engine::Color red = engine::Color::rgb(0x8c1c2c);
    b.panel("CurtainLeft", root, at(22, 305), {44, 430}, red, false);
    b.panel("CurtainRight", root, at(518, 305), {44, 430}, red, false);
    b.panel("Valance", root, at(270, 160), {540, 20}, darker(red, 0.8f), false);
}

void sky(const Builder& b, engine::Object& root) {
    constexpr std::array<engine::Vec2, 6> stars{
        {{60, 150}, {180, 120}, {300, 160}, {410, 128}, {500, 180}, {120, 210}}};
    for (std::size_t i = 0; i < stars.size(); ++i)
        b.picture("Star" + std::to_string(i), root, at(stars[i].x, stars[i].y), {16, 16}, "✨");
}

engine::Template venueModel(int index, const core::LevelConfig& level) {
    const Rig& rig = kRigs[static_cast<std::size_t>(index) % kRigs.size()];
    return [index, rig, look = level.look,
            name = level.levelName](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Object& root = b.node("Venue" + std::to_string(index), &parent);
        b.panel("BackWall", root, at(270, 305), {540, 430}, look.background, false);
        if (rig.sky) sky(b, root);
        b.panel("Floor", root, at(270, 452), {540, 136}, look.floor, false);
        b.panel("StageEdge", root, at(270, 523), {540, 10}, darker(look.floor, 0.6f), false);
        b.panel("Audience", root, at(270, 688), {540, 320}, darker(look.background, 0.55f), false);
        lights(b, root, rig, look);
        if (rig.curtains) curtains(b, root);
        b.label("Sign", root, at(kSignAt.x, kSignAt.y), kSignSize, name, 22, engine::Align::center,
                look.light)
            .bold = true;
        for (std::size_t i = 0; i < look.decorations.size(); ++i)
            b.picture("Prop" + std::to_string(i), root,
                      kPropSpots[i % kPropSpots.size()] - engine::Vec2{270, 480} +
                          engine::Vec2{0, static_cast<float>(i / kPropSpots.size()) * 30},
                      {44, 44}, look.decorations[i]);
        stage::setLayer(root, stage::kVenueLayer);
        return root;
    };
}

bool spins(const engine::Sprite& sprite) {
    static const std::array<engine::Sprite, 6> spinning{"🪩", "💿", "📀", "🌀", "🎡", "🌟"};
    return std::find(spinning.begin(), spinning.end(), sprite) != spinning.end();
}

// Later stages stand a little taller, so an upgrade shows on stage.
engine::Template decorationModel(const std::string& name, const core::LocationItem& item,
                                 int stageIndex) {
    const engine::Sprite sprite = item.modelSprite.empty() ? item.preview : item.modelSprite;
    const float size = 48.0f + 8.0f * static_cast<float>(stageIndex);
    return [name, sprite, size](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Object& root = b.node(name, &parent, {}, {size, size});
        engine::Image& picture = b.picture("Picture", root, {}, {size, size}, sprite);
        if (spins(sprite)) {
            auto& propeller = picture.object().add<ObjectRotator>();
            propeller.axis = {0, 0, 90};
            root.add<Rotatable>().propellers.push_back(&propeller);
        }
        stage::setLayer(root, stage::kDecorLayer);
        return root;
    };
}

} // namespace

void bindVenueModels(core::Tuning& tuning) {
    auto& levels = tuning.config.levelsConfigs;
    for (std::size_t i = 0; i < levels.size(); ++i)
        levels[i].model = venueModel(static_cast<int>(i), levels[i]);
    auto& slots = tuning.decorationSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto& stages = slots[i].itemLevelConfigs;
        for (std::size_t s = 0; s < stages.size(); ++s) {
            const int stageIndex = static_cast<int>(s);
            stages[s].model = decorationModel(
                LocationItemPos::modelName(static_cast<int>(i), stageIndex), stages[s], stageIndex);
        }
    }
}

} // namespace game
