/*
 * Walks a query string item by item at each '&', splitting name from value at the first '='.
 * Recognised items set an option, and the others add a line to the problems without stopping the
 * walk.
 */
#include "app/page_query.hpp"

#include "platform/printable.hpp"

#include <charconv>
#include <limits>

namespace app {

PageOptions parsePageQuery(std::string_view query, std::string& problems) {
    PageOptions options;
    if (query.starts_with('?')) query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view item = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        const std::size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : item.substr(equals + 1);
        // "skip-tutorial=" counts as well, but "skip-tutorial=1" is reported as a problem.
        if (name == "skip-tutorial" && value.empty()) {
            options.skipTutorial = true;
        } else if (name == "seed") {
            std::uint32_t seed = 0;
            const auto [at, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // The whole value must be digits in range: "7x" stops at the x, and 4294967296
            // overflows. A refused value leaves the seed as it was, so "seed=7&seed=x" keeps 7.
            if (ec == std::errc() && at == value.data() + value.size() && !value.empty())
                options.seed = seed;
            else
                problems += "riffhouse: ?seed takes a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", got \"" +
                            platform::printable(std::string(value), platform::kQuotedCharacters) +
                            "\"\n";
        } else if (!item.empty()) {
            // Empty items, as in "a&&b" or after a last '&', are passed over silently.
            problems += "riffhouse: the page takes ?skip-tutorial and ?seed=N, not \"" +
                        platform::printable(std::string(item), platform::kQuotedCharacters) +
                        "\"\n";
        }
    }
    return options;
}

} // namespace app
