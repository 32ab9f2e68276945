#pragma once
// What the page's address asks for, as the program's flags do: `?skip-tutorial` and `?seed=N`.

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

struct PageOptions {
    bool skipTutorial = false;
    std::uint32_t seed = 1;
};

// The options of a query string ("?seed=7&skip-tutorial"); what it cannot use is told in
// `problems`, one line each, and left at its default.
PageOptions parsePageQuery(std::string_view query, std::string& problems);

} // namespace app
