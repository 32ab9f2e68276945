/*
 * Turns a text size's name into its scale and back; an unknown name gives nullopt.
 */
#include "platform/engine/looks.hpp"

namespace engine {

std::optional<float> textScaleNamed(std::string_view name) {
    if (name == "normal") return 1.0f;
    if (name == "large") return kLargeTextScale;
    return std::nullopt;
}

const char* textSizeName(float scale) {
    return scale > 1 ? "large" : "normal";
}

} // namespace engine
