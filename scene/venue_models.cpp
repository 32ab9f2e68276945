/*
 * Fills the tuning with model templates: functions that build a venue or a decoration under a
 * given parent when called. What depends on the level, slot or stage is worked out once, when
 * binding, and copied into the template. bindVenueModels() must run before the stage is built,
 * since buildStage() calls the first level's model and takes the slots' stage configs from the
 * same tuning.
 */
#include "scene/venue_models.hpp"

#include "core/tuning.hpp"
#include "locations/location_item_pos.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"
#include "scene/venue_rooms.hpp"
#include "ui/object_rotator.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace game {
namespace {

engine::Template venueModel(int index, const core::LevelConfig& level, std::size_t count) {
    RoomPlan plan;
    plan.room = roomOf(level.look, static_cast<std::size_t>(index), count);
    plan.name = level.levelName;
    plan.look = level.look;
    // Runs from 0 for the first venue to 1 for the last: the third of five gets 2 / 4 = 0.5. A
    // single venue gets 0, which avoids dividing by zero.
    plan.grandeur = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
    return [index, plan](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Object& root = b.node("Venue" + std::to_string(index), &parent);
        buildRoom(b, root, plan);
        // Has to follow buildRoom(), because setLayer() reaches only the children that exist
        // already.
        stage::setLayer(root, stage::kVenueLayer);
        return root;
    };
}

bool spins(const engine::Sprite& sprite) {
    static const std::array<engine::Sprite, 6> spinning{"🪩", "💿", "📀", "🌀", "🎡", "🌟"};
    return std::find(spinning.begin(), spinning.end(), sprite) != spinning.end();
}

// Later stages stand a little taller, so an upgrade shows on stage; a model lands with a pop
// when it is placed (at a purchase, a bonus or the start).
engine::Template decorationModel(const std::string& name, const core::LocationItem& item,
                                 int stageIndex) {
    const engine::Sprite sprite = item.modelSprite.empty() ? item.preview : item.modelSprite;
    // 48 pixels at stage 0, 56 at stage 1, 64 at stage 2.
    const float size = 48.0f + 8.0f * static_cast<float>(stageIndex);
    return [name, sprite, size](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Object& root = b.node(name, &parent, {}, {size, size});
        auto& landing = root.add<engine::Animation>();
        landing.clip = clip::kPop;
        landing.play();
        engine::Image& picture = b.picture("Picture", root, {}, {size, size}, sprite);
        if (spins(sprite)) {
            // The rotator turns the picture while the landing clip plays on the root, so the two
            // motions do not fight over one transform.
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
        levels[i].model = venueModel(static_cast<int>(i), levels[i], levels.size());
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
