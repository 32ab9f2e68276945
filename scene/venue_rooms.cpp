#include "scene/venue_rooms.hpp"

#include "scene/builder.hpp"
#include "scene/motion_clips.hpp"
#include "scene/stage_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

using engine::Color;
using engine::Vec2;
using stage::at;

// Heights of the room, in canvas pixels from the top: the wall behind the stage begins under
// the screen's button row, the stage floor carries the band, the audience floor runs to the
// bottom edge.
constexpr float kWallTop = 150;
constexpr float kSignY = 194;
constexpr float kTrussY = 228;
constexpr float kStageTop = 366;
constexpr float kStageFront = 476;
constexpr float kLipBottom = 494;

Color shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

Color alpha(Color c, float a) {
    c.a = a;
    return c;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A rectangle given by its top-left corner and size in canvas pixels.
engine::Image& box(const Builder& b, engine::Object& root, const std::string& name, float x,
                   float y, float w, float h, Color color, float radius = 0) {
    engine::Image& image = b.panel(name, root, at(x + w / 2, y + h / 2), {w, h}, color, false);
    image.cornerRadius = radius;
    return image;
}

engine::Image& dot(const Builder& b, engine::Object& root, const std::string& name, Vec2 c,
                   float size, Color color) {
    engine::Image& image = b.panel(name, root, at(c.x, c.y), {size, size}, color, false);
    image.cornerRadius = size / 2;
    return image;
}

engine::Motion& moves(engine::Object& o, const char* clip, float phase) {
    auto& motion = o.add<engine::Motion>();
    motion.clip = clip;
    motion.phase = phase;
    return motion;
}

// Above the room, behind the screen's top rows (seen when a page hides them): dark, fading in.
void ceiling(const Builder& b, engine::Object& root, Color base) {
    for (int i = 0; i < 5; ++i)
        box(b, root, "Ceiling", 0, kWallTop * static_cast<float>(i) / 5, 540, kWallTop / 5 + 1,
            shade(base, 0.25f + 0.4f * static_cast<float>(i) / 5));
}

// A wall shaded from dark at the top to lit near the stage, in bands.
void wall(const Builder& b, engine::Object& root, Color base) {
    constexpr int kBands = 8;
    const float h = (kStageTop + 20 - kWallTop) / kBands;
    for (int i = 0; i < kBands; ++i)
        box(b, root, "Wall", 0, kWallTop + h * static_cast<float>(i), 540, h + 1,
            shade(base, 0.7f + 0.5f * static_cast<float>(i) / kBands));
}

// ---- the rooms ----

void garage(const Builder& b, engine::Object& root, const RoomPlan& s) {
    wall(b, root, s.look.background);
    // Bricks at the sides, a roll-up door in the middle.
    const Color brick = shade(mix(s.look.background, Color::rgb(0x8a4a3a), 0.5f), 0.9f);
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 4; ++col) {
            const float y = 246 + static_cast<float>(row) * 11;
            const float offset = row % 2 ? 14.0f : 0.0f;
            for (float side : {0.0f, 412.0f})
                box(b, root, "Brick", side + offset + static_cast<float>(col) * 30 - 14, y, 27, 9,
                    shade(brick, 0.85f + 0.1f * static_cast<float>((row + col) % 3)), 2);
        }
    const Color door = shade(s.look.background, 1.5f);
    box(b, root, "DoorFrame", 116, 246, 308, 126, shade(s.look.background, 0.6f), 4);
    for (int i = 0; i < 10; ++i)
        box(b, root, "DoorRib", 122, 250 + static_cast<float>(i) * 12, 296, 10,
            shade(door, i % 2 ? 0.92f : 1.0f), 2);
    // A bare bulb on its cord, and a workbench.
    box(b, root, "Cord", 269, kWallTop, 2, kTrussY - kWallTop + 6, shade(door, 0.5f));
    box(b, root, "Bench", 20, 338, 84, 8, Color::rgb(0x6b4a2b), 2);
    box(b, root, "BenchLeg", 26, 346, 6, 24, Color::rgb(0x4a3320));
    box(b, root, "BenchLeg", 92, 346, 6, 24, Color::rgb(0x4a3320));
}

void bar(const Builder& b, engine::Object& root, const RoomPlan& s) {
    wall(b, root, s.look.background);
    // Wooden panelling to the stage, a shelf of bottles on the left.
    const Color wood = Color::rgb(0x5a3a24);
    for (int i = 0; i < 27; ++i)
        box(b, root, "Plank", static_cast<float>(i) * 20, 300, 20, 86,
            shade(wood, i % 2 ? 0.85f : 1.0f));
    box(b, root, "Rail", 0, 296, 540, 6, shade(wood, 1.3f));
    box(b, root, "Shelf", 10, 262, 96, 6, shade(wood, 1.2f), 2);
    const std::array<engine::Sprite, 4> bottles{"🍾", "🍷", "🥃", "🍸"};
    for (std::size_t i = 0; i < bottles.size(); ++i)
        b.picture("Bottle", root, at(24 + static_cast<float>(i) * 22, 250), {20, 20}, bottles[i]);
    // String lights sagging across the room.
    const std::array<Color, 4> bulbs{Color::rgb(0xffd447), Color::rgb(0xff6b6b),
                                     Color::rgb(0x6bd0ff), Color::rgb(0x9dff6b)};
    for (int i = 0; i < 19; ++i) {
        const float x = 20 + static_cast<float>(i) * 28;
        const float sag = 18 * std::sin(static_cast<float>(i) / 18 * 3.14159f);
        moves(dot(b, root, "Bulb", {x, 256 + sag}, 7, bulbs[static_cast<std::size_t>(i) % 4])
                  .object(),
              clip::kTwinkle, static_cast<float>(i) * 0.13f);
    }
}

void club(const Builder& b, engine::Object& root, const RoomPlan& s) {
    wall(b, root, s.look.background);
    // Neon tubes zigzag across the wall; speaker stacks flank the stage.
    const Color neonA = s.look.light;
    const Color neonB = Color::rgb(0x3df2ff);
    for (int i = 0; i < 3; ++i) {
        const float y = 262 + static_cast<float>(i) * 34;
        const Color c = i % 2 ? neonB : neonA;
        box(b, root, "NeonGlow", 100, y - 5, 340, 13, alpha(c, 0.18f), 6);
        moves(box(b, root, "Neon", 100, y, 340, 3, c, 1.5f).object(), clip::kGlow,
              static_cast<float>(i) * 0.33f);
    }
    for (float x : {8.0f, 462.0f}) {
        box(b, root, "Speaker", x, 270, 70, 110, Color::rgb(0x15151c), 6);
        for (int i = 0; i < 2; ++i) {
            const Vec2 c{x + 35, 298 + static_cast<float>(i) * 52};
            dot(b, root, "Woofer", c, 40, Color::rgb(0x2b2b38));
            moves(dot(b, root, "Cone", c, 18, Color::rgb(0x4a4a5c)).object(), clip::kGlow,
                  static_cast<float>(i) * 0.5f);
        }
    }
}

void hall(const Builder& b, engine::Object& root, const RoomPlan& s) {
    // Curtains in folds behind the stage, draped wings, gold trim and balcony boxes.
    const Color red = s.look.background;
    for (int i = 0; i < 27; ++i)
        box(b, root, "Fold", static_cast<float>(i) * 20, kWallTop, 20, kStageTop + 20 - kWallTop,
            shade(red, i % 2 ? 0.75f : 1.05f));
    const Color gold = Color::rgb(0xd4a64a);
    for (float x : {0.0f, 470.0f}) {
        box(b, root, "Drape", x, kWallTop, 70, kStageTop + 20 - kWallTop, shade(red, 0.6f));
        box(b, root, "Column", x + (x > 0 ? 52.0f : 4.0f), kWallTop, 14, kStageTop + 20 - kWallTop,
            shade(gold, 0.8f), 3);
        box(b, root, "Box", x + 6, 262, 58, 26, shade(red, 0.45f), 4);
        box(b, root, "BoxRail", x + 6, 262, 58, 4, gold, 2);
    }
    box(b, root, "Valance", 0, kWallTop, 540, 18, shade(red, 0.55f));
    box(b, root, "Fringe", 0, kWallTop + 18, 540, 4, gold);
}

void stadium(const Builder& b, engine::Object& root, const RoomPlan& s) {
    // The night sky with stars, the stands under it full of tiny fans and their flashes,
    // floodlight towers and giant screens at the sides.
    wall(b, root, s.look.background);
    for (int i = 0; i < 22; ++i) {
        const float x = std::fmod(static_cast<float>(i) * 97.0f + 23, 520.0f) + 10;
        const float y = kWallTop + 8 + std::fmod(static_cast<float>(i) * 37.0f, 70.0f);
        moves(dot(b, root, "Star", {x, y}, i % 3 ? 3.0f : 5.0f, Color::rgb(0xfff6d8)).object(),
              clip::kTwinkle, static_cast<float>(i) * 0.17f);
    }
    const Color stand = shade(s.look.background, 0.55f);
    for (int tier = 0; tier < 4; ++tier) {
        const float y = 286 + static_cast<float>(tier) * 22;
        box(b, root, "Tier", 0, y, 540, 22, shade(stand, 1.0f + 0.12f * static_cast<float>(tier)));
        const std::array<Color, 4> shirts{Color::rgb(0xff7a3d), Color::rgb(0x4a90e2),
                                          Color::rgb(0xffd447), Color::rgb(0xe24a8d)};
        for (int i = 0; i < 27; ++i) {
            const float x = 6 + static_cast<float>(i) * 20 + (tier % 2 ? 10.0f : 0.0f);
            dot(b, root, "Far", {x, y + 10}, 7,
                shade(shirts[static_cast<std::size_t>(i + tier) % 4], 0.55f));
        }
    }
    for (int i = 0; i < 14; ++i)
        moves(dot(b, root, "Flash", {20 + static_cast<float>(i) * 37, 296 + (i % 4) * 22.0f}, 4,
                  Color::rgb(0xffffff))
                  .object(),
              clip::kTwinkle, static_cast<float>(i) * 0.29f);
    for (float x : {14.0f, 506.0f}) {
        box(b, root, "Tower", x - 3, 196, 6, 170, Color::rgb(0x5a6070));
        box(b, root, "Floods", x - 16, 236, 32, 20, Color::rgb(0xf4f8ff), 3);
        box(b, root, "FloodGlow", x - 30, 228, 60, 36, alpha(s.look.light, 0.25f), 14);
    }
}

// ---- what every room has ----

// Lamps on a truss over the stage, their beams swinging onto the floor; more and wider in the
// grander rooms.
void lights(const Builder& b, engine::Object& root, const RoomPlan& s) {
    const int lamps = 2 + static_cast<int>(std::lround(s.grandeur * 6));
    const float width = 40 + 30 * s.grandeur;
    box(b, root, "Truss", 0, kTrussY - 5, 540, 10, Color::rgb(0x3a3a48));
    for (int i = 0; i < 27; ++i)
        box(b, root, "TrussLink", static_cast<float>(i) * 20 + 2, kTrussY - 3, 14, 6,
            Color::rgb(0x565666), 1);
    const std::array<Color, 3> gels{s.look.light, Color::rgb(0xff5fa2), Color::rgb(0x5fd0ff)};
    for (int i = 0; i < lamps; ++i) {
        const float x = 540.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(lamps);
        const Color gel =
            s.grandeur > 0.2f ? gels[static_cast<std::size_t>(i) % gels.size()] : s.look.light;
        // The beam hangs from a pivot at the lamp, so that it swings from there.
        engine::Object& pivot = b.node("BeamPivot", &root, at(x, kTrussY + 8));
        moves(pivot, clip::kBeam, static_cast<float>(i) * 0.29f);
        const float length = kStageFront - kTrussY - 20;
        for (int layer = 0; layer < 3; ++layer) {
            const float w = width * (0.45f + 0.55f * static_cast<float>(layer));
            b.panel("Beam", pivot, {0, length / 2}, {w, length},
                    alpha(gel, 0.09f - 0.02f * static_cast<float>(layer)), false)
                .cornerRadius = w / 2;
        }
        box(b, root, "Lamp", x - 9, kTrussY, 18, 14, Color::rgb(0x20202a), 4);
        moves(dot(b, root, "LampLight", {x, kTrussY + 13}, 10, shade(gel, 1.2f)).object(),
              clip::kGlow, static_cast<float>(i) * 0.21f);
    }
    // Lasers join in the club and the rooms after it.
    if (s.room == "club" || s.grandeur >= 0.74f) {
        for (int i = 0; i < 4; ++i) {
            engine::Object& pivot = b.node("LaserPivot", &root, at(270, kTrussY + 6));
            moves(pivot, clip::kSweep, static_cast<float>(i) * 0.25f);
            b.panel("Laser", pivot, {0, 130}, {2, 260},
                    i % 2 ? Color::rgb(0x4dff88, 0.7f) : Color::rgb(0xff4d6a, 0.7f), false);
        }
    }
}

// The stage the band stands on: its floor in planks, a lit front edge with footlights.
void stageFloor(const Builder& b, engine::Object& root, const RoomPlan& s) {
    // The stadium's stage is a black platform on its field.
    const Color floor = s.room == "stadium" ? Color::rgb(0x262834) : s.look.floor;
    const int planks = 6;
    const float h = (kStageFront - kStageTop) / planks;
    for (int i = 0; i < planks; ++i)
        box(b, root, "Plank", 0, kStageTop + h * static_cast<float>(i), 540, h + 1,
            shade(floor, 0.8f + 0.35f * static_cast<float>(i) / planks));
    for (int i = 1; i < planks; ++i)
        box(b, root, "Seam", 0, kStageTop + h * static_cast<float>(i), 540, 1, shade(floor, 0.6f));
    box(b, root, "Lip", 0, kStageFront, 540, kLipBottom - kStageFront, shade(floor, 0.45f));
    box(b, root, "LipEdge", 0, kStageFront, 540, 3, shade(s.look.light, 0.9f));
    const int footlights = 8 + static_cast<int>(s.grandeur * 8);
    for (int i = 0; i < footlights; ++i) {
        const float x = 540.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(footlights);
        moves(dot(b, root, "Footlight", {x, (kStageFront + kLipBottom) / 2 + 1}, 7,
                  shade(s.look.light, 1.1f))
                  .object(),
              clip::kGlow, static_cast<float>(i) * 0.17f);
    }
}

// The floor in front of the stage, where the crowd stands: dark, lit a little by the stage.
void audienceFloor(const Builder& b, engine::Object& root, const RoomPlan& s) {
    const Color base = s.room == "stadium"
                           ? shade(s.look.floor, 0.55f)
                           : shade(mix(s.look.background, s.look.floor, 0.5f), 0.5f);
    // Lit near the stage, darker towards the viewer.
    constexpr int kBands = 16;
    const float h = (960 - kLipBottom) / kBands;
    for (int i = 0; i < kBands; ++i)
        box(b, root, "Audience", 0, kLipBottom + h * static_cast<float>(i), 540, h + 1,
            shade(base, 1.15f - 0.6f * static_cast<float>(i) / kBands));
    box(b, root, "Spill", 0, kLipBottom, 540, 40, alpha(s.look.light, 0.06f));
    if (s.room == "club") {
        // A checkered dance floor.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 9; ++col)
                if ((row + col) % 2 == 0)
                    box(b, root, "Tile", static_cast<float>(col) * 60,
                        kLipBottom + static_cast<float>(row) * 48, 60, 48,
                        alpha(s.look.light, 0.08f));
    }
    if (s.room == "stadium")
        for (int i = 0; i < 6; ++i)
            box(b, root, "FieldStripe", 0, kLipBottom + 30 + static_cast<float>(i) * 76, 540, 38,
                alpha(shade(s.look.floor, 1.2f), 0.25f));
}

// The venue's props along the sides of the audience floor and the wall.
void props(const Builder& b, engine::Object& root, const RoomPlan& s) {
    constexpr std::array<Vec2, 3> spots{{{22, 516}, {518, 516}, {22, 572}}};
    for (std::size_t i = 0; i < s.look.decorations.size(); ++i) {
        const std::size_t tier = i / spots.size();
        const Vec2 spot = spots[i % spots.size()] + Vec2{0, static_cast<float>(tier) * 48};
        b.picture("Prop", root, at(spot.x, spot.y), {34, 34}, s.look.decorations[i]);
    }
}

// A marquee with the venue's name, lit bulbs around it; grander rooms get a gold frame.
void sign(const Builder& b, engine::Object& root, const RoomPlan& s) {
    const Vec2 size{220 + 20 * s.grandeur, 38};
    const float x = 270 - size.x / 2, y = kSignY - size.y / 2;
    const Color frame = s.grandeur >= 0.5f ? Color::rgb(0xd4a64a) : shade(s.look.light, 0.55f);
    box(b, root, "SignFrame", x - 4, y - 4, size.x + 8, size.y + 8, frame, 12);
    box(b, root, "SignBoard", x, y, size.x, size.y, Color::rgb(0x140f1e), 9);
    const int bulbs = static_cast<int>(size.x / 18);
    for (int i = 0; i < bulbs; ++i) {
        const float bx =
            x + 9 + static_cast<float>(i) * (size.x - 18) / static_cast<float>(bulbs - 1);
        for (float by : {y - 2, y + size.y + 2})
            moves(dot(b, root, "SignBulb", {bx, by}, 5, Color::rgb(0xfff1b8)).object(),
                  clip::kTwinkle, static_cast<float>(i) * 0.31f + (by > y ? 0.5f : 0.0f));
    }
    engine::Text& name = b.label("Sign", root, at(270, kSignY), {size.x - 16, size.y}, s.name, 22,
                                 engine::Align::center, s.look.light);
    name.bold = true;
}

} // namespace

std::string roomOf(const core::VenueLook& look, std::size_t index, std::size_t count) {
    if (!look.room.empty()) return look.room;
    constexpr std::size_t rooms = std::size(core::kVenueRooms);
    // Spread over the rooms by place, so the last venue is always the grandest.
    const std::size_t at = count > 1 ? index * (rooms - 1) / (count - 1) : 0;
    return core::kVenueRooms[std::min(at, rooms - 1)];
}

void buildRoom(const Builder& b, engine::Object& root, const RoomPlan& plan) {
    ceiling(b, root, plan.look.background);
    if (plan.room == "garage")
        garage(b, root, plan);
    else if (plan.room == "bar")
        bar(b, root, plan);
    else if (plan.room == "club")
        club(b, root, plan);
    else if (plan.room == "hall")
        hall(b, root, plan);
    else
        stadium(b, root, plan);
    stageFloor(b, root, plan);
    audienceFloor(b, root, plan);
    lights(b, root, plan);
    props(b, root, plan);
    sign(b, root, plan);
}

} // namespace game
