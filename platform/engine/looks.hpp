#pragma once
// How the player wants the screen drawn: texts larger, motion held still. Only a frontend reads
// it; the game, its rectangles and its hit tests are the same either way.

#include <optional>
#include <string_view>

namespace engine {

struct Looks {
    // Every text is drawn this much larger; one that does not fit its box shrinks as ever.
    float textScale = 1;
    // Clips give their still pose (motion.hpp) and particle systems emit nothing.
    bool stillMotion = false;
};

// The text sizes a player chooses from: "normal" and "large".
inline constexpr float kLargeTextScale = 1.3f;
std::optional<float> textScaleNamed(std::string_view name);
const char* textSizeName(float scale);

} // namespace engine
