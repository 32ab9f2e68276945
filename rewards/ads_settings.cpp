#include "rewards/ads_settings.hpp"

#include <algorithm>

namespace game {

std::string maskSecret(std::string_view value) {
    constexpr std::size_t kShown = 4;
    // A long value is no id: its stars would only flood the message that shows it.
    constexpr std::size_t kMostStars = 96;
    if (value.size() > kMostStars + kShown) return std::string(kMostStars, '*') + "...";
    if (value.size() <= 2 * kShown) return std::string(value.size(), '*');
    const std::string_view tail = value.substr(value.size() - kShown);
    // Only plain printable characters are shown: a cut through a multi-byte one would garble
    // the text, and a control character would reach the terminal.
    if (std::any_of(tail.begin(), tail.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte >= 0x7f;
        }))
        return std::string(value.size(), '*');
    return std::string(value.size() - kShown, '*') + std::string(tail);
}

} // namespace game
