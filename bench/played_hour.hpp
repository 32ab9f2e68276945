#pragma once
// The scripted play the long benchmarks repeat: about a minute of it is a song recorded with a
// boost, its results, a look through the shop's pages, then the band earns while the player
// waits.

#include <string>

namespace bench {

inline constexpr double kHour = 3600;

// The minute sixty times, after the start-up fade has gone.
std::string hourScript();
// The minute sixty times, for an hour that follows another.
std::string nextHourScript();

} // namespace bench
