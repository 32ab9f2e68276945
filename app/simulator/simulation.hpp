#pragma once
// The balance simulator: plays the real game headless as one kind of player, through the
// controls a player presses, for a number of simulated hours, and writes the pacing report.
// The same seed gives the same game.

#include "core/tuning.hpp"
#include "rewards/ads_settings.hpp"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace app {

struct SimulationOptions {
    double hours = 0;
    std::string model; // see sim::playerModelNames()
    std::uint32_t seed = 1;
    std::string tuningPath; // named in the report
    std::filesystem::path reportFolder;
    // When set, a new save file the game is played on and kept in, to look at afterwards
    // (a screenshot of the band after some hours); otherwise the game lives in memory.
    std::filesystem::path save;
    // Game time of each frame: a long run plays faster with longer frames.
    double frameSeconds = 1.0 / 60;
};

// Exit status 0, or 2 for an unknown player, a report that cannot be written or a save file
// that exists already. Says on `out`
// where the report is and whether the charts were drawn.
int runSimulation(const SimulationOptions& options, const core::Tuning& tuning,
                  const game::AdsSettings& settings, std::ostream& out, std::ostream& err);

} // namespace app
