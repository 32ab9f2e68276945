#include "rewards/ads_settings.hpp"

#include <algorithm>

namespace game {

std::string maskSecret(std::string_view value) {
    constexpr std::size_t kShown = 4;
    if (value.size() <= 2 * kShown) return std::string(value.size(), '*');
    const std::string_view tail = value.substr(value.size() - kShown);
    // Only plain characters are shown: a cut through a multi-byte one would garble the text.
    if (std::any_of(tail.begin(), tail.end(), [](char c) { return (c & 0x80) != 0; }))
        return std::string(value.size(), '*');
    return std::string(value.size() - kShown, '*') + std::string(tail);
}

} // namespace game
