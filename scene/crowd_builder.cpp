#include "scene/crowd_builder.hpp"

#include "core/tuning.hpp"
#include "economy/crowd_body.hpp"
#include "scene/builder.hpp"
#include "scene/stage_layout.hpp"
#include "ui/animator_link.hpp"

#include <array>
#include <string>

namespace game {
namespace {

constexpr std::array<engine::Sprite, 8> kFaces{"🙋", "🙆", "🙌", "🧍", "👩", "👨", "🧒", "👱"};
// Rows are staggered about the middle; each fills from the centre outwards.
constexpr std::array<float, 4> kColumns{220, 320, 120, 420};
constexpr std::array<float, 4> kStaggeredColumns{170, 370, 70, 470};
constexpr std::array<float, 3> kRows{585, 675, 765};

engine::Template crowdMember(const engine::Sprite& face) {
    return [face](engine::Object& slot) -> engine::Object& {
        const Builder b(slot.scene());
        engine::Object& root = b.node("CrowdMember", &slot, {}, {70, 80});
        auto& anim = root.add<engine::Animator>();
        anim.controller = "CrowdIdle";
        root.add<AnimatorLink>().anim = &anim;
        b.picture("Body", root, {}, {64, 64}, face);
        stage::setLayer(root, stage::kCrowdLayer);
        return root;
    };
}

} // namespace

std::vector<engine::Ref<CrowdBody>> buildCrowd(const Builder& b, engine::Object& stageRoot,
                                               const core::Configuration& config) {
    engine::Object& crowd = b.node("Crowd", &stageRoot);
    crowd.layer = stage::kCrowdLayer;
    std::vector<engine::Ref<CrowdBody>> slots;
    const std::size_t perRow = kColumns.size();
    for (std::size_t j = 0; j < config.crowdLevels.size(); ++j) {
        // Later rows stand nearer the viewer; rows past the last stack a little lower still.
        const std::size_t row = j / perRow;
        const float y = kRows[row % kRows.size()] + static_cast<float>(row / kRows.size()) * 30;
        const float x = (row % 2 == 1 ? kStaggeredColumns : kColumns)[j % perRow];
        engine::Object& slot =
            b.node("CrowdSlot" + std::to_string(j), &crowd, stage::at(x, y), {70, 80});
        slot.layer = stage::kCrowdLayer;
        auto& body = slot.add<CrowdBody>();
        // Each row mixes the faces differently, so the rows do not repeat.
        body.model = crowdMember(kFaces[(j * 5 + row) % kFaces.size()]);
        slots.emplace_back(&body);
    }
    return slots;
}

} // namespace game
