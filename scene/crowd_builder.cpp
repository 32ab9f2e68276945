#include "scene/crowd_builder.hpp"

#include "core/tuning.hpp"
#include "economy/crowd_body.hpp"
#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"
#include "ui/animator_link.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace game {
namespace {

using engine::Color;

// The floor in front of the stage fills from the stage outwards: the first rows stand right
// at its edge (further from the viewer, so smaller), later ones nearer, each row's middle
// before its sides. Rows past the last stand a little nearer still.
struct Row {
    float y;
    float scale;
};
constexpr std::array<Row, 4> kRows{{{548, 0.62f}, {606, 0.72f}, {668, 0.84f}, {738, 0.96f}}};
constexpr std::array<float, 3> kColumns{270, 95, 445};
constexpr engine::Vec2 kGroupSize{180, 90};

const std::array<Color, 10> kShirts{
    Color::rgb(0xff7a3d), Color::rgb(0x4a90e2), Color::rgb(0xffd447), Color::rgb(0xe24a8d),
    Color::rgb(0x46c46e), Color::rgb(0x9b59ff), Color::rgb(0xf2f2f2), Color::rgb(0x2d2d3a),
    Color::rgb(0x3dd6d0), Color::rgb(0xd9412b)};
const std::array<Color, 8> kHair{Color::rgb(0x1a1410), Color::rgb(0x3b2516), Color::rgb(0x6b4226),
                                 Color::rgb(0xd8b36a), Color::rgb(0xa8432a), Color::rgb(0xe86fb8),
                                 Color::rgb(0x4f7bd9), Color::rgb(0x8c8c96)};
const std::array<Color, 5> kSkin{Color::rgb(0xf6d3b8), Color::rgb(0xe0ac84), Color::rgb(0xc68642),
                                 Color::rgb(0x8d5524), Color::rgb(0x5c3a1e)};

// The same slot always draws the same people.
std::uint32_t mixBits(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

template <class T, std::size_t N> const T& pick(const std::array<T, N>& from, std::uint32_t bits) {
    return from[bits % N];
}

engine::Motion& moves(engine::Object& o, const char* clip, float phase) {
    auto& motion = o.add<engine::Motion>();
    motion.clip = clip;
    motion.phase = phase;
    return motion;
}

// One fan seen from behind, facing the stage: head, shoulders and two arms that go up when
// the crowd dances. Some raise rock hands instead.
void fan(const Builder& b, engine::Object& group, engine::Vec2 at, float scale,
         std::uint32_t seed) {
    engine::Object& root = b.node("Fan", &group, at, {34, 64});
    root.transform().localScale = {scale, scale, 1};
    const float phase = static_cast<float>(seed % 1000) / 1000.0f;
    moves(root, clip::kCrowdFigure, phase);
    const Color shirt = pick(kShirts, mixBits(seed + 1));
    const Color skin = pick(kSkin, mixBits(seed + 2));
    const bool rockHands = mixBits(seed + 3) % 3 == 0;
    if (!rockHands)
        for (float side : {-1.0f, 1.0f}) {
            engine::Object& shoulder = b.node("Shoulder", &root, {side * 11, -4});
            moves(shoulder, side < 0 ? clip::kCrowdArmLeft : clip::kCrowdArmRight,
                  static_cast<float>(mixBits(seed + 4) % 1000) / 1000.0f);
            b.panel("Arm", shoulder, {0, -12}, {7, 26}, skin, false).cornerRadius = 3.5f;
        }
    b.panel("Body", root, {0, 12}, {32, 38}, shirt, false).cornerRadius = 11;
    b.panel("Head", root, {0, -16}, {22, 24}, pick(kHair, mixBits(seed + 5)), false).cornerRadius =
        11;
    if (rockHands)
        moves(b.picture("Hands", root, {0, -42}, {22, 22}, "🤘").object(), clip::kCrowdHands,
              phase);
}

engine::Template crowdGroup(std::size_t slot) {
    return [slot](engine::Object& parent) -> engine::Object& {
        const Builder b(parent.scene());
        engine::Object& root = b.node("CrowdMember", &parent, {}, kGroupSize);
        auto& anim = root.add<engine::Animator>();
        anim.controller = "CrowdIdle";
        root.add<AnimatorLink>().anim = &anim;
        // Two loose lines of fans, the one behind a little higher; no two groups alike.
        const auto seed = static_cast<std::uint32_t>(slot * 97 + 13);
        for (int k = 0; k < 7; ++k) {
            const std::uint32_t bits = mixBits(seed + static_cast<std::uint32_t>(k) * 31);
            const bool back = k < 3;
            const float x = back ? -56.0f + static_cast<float>(k) * 56.0f
                                 : -78.0f + static_cast<float>(k - 3) * 52.0f;
            const float jitter = static_cast<float>(bits % 13) - 6.0f;
            fan(b, root, {x + jitter, back ? -16.0f : 10.0f}, back ? 0.9f : 1.0f, bits);
        }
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
    // Filled in slot order but drawn far to near: a nearer row stands in front.
    for (std::size_t j = 0; j < config.crowdLevels.size(); ++j) {
        const std::size_t row = j / perRow;
        const Row& line = kRows[row % kRows.size()];
        const std::size_t pastLast = row / kRows.size();
        const float y = line.y + static_cast<float>(pastLast) * 40;
        const float scale = line.scale + static_cast<float>(pastLast) * 0.1f;
        engine::Object& slot = b.node("CrowdSlot" + std::to_string(j), &crowd,
                                      stage::at(kColumns[j % perRow], y), kGroupSize);
        slot.transform().localScale = {scale, scale, 1};
        slot.layer = stage::kCrowdLayer;
        auto& body = slot.add<CrowdBody>();
        body.model = crowdGroup(j);
        slots.emplace_back(&body);
    }
    return slots;
}

} // namespace game
