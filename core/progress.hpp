#pragma once
// The game's progress: cash, fans, popularity, the venue and the levels of its decoration
// items, a few counters and the statistics. Plain values that systems read and change; only
// ProgressSaves writes them to the save store.

#include "core/bounded.hpp"
#include "core/world_tour.hpp"

#include <string>
#include <vector>

namespace core {

// The statistics of a game, kept with the points.
struct Stats {
    double playedSeconds = 0;
    Count fansEarned = 0;
    double cashEarned = 0;
    int bestSong = 0; // song level + 1; 0 before the first release
    Count adsWatched = 0;
};

struct Progress {
    double cash = 0;
    Count fans = 0;
    double cashBySec = 0;
    int location = 0;
    std::string locationName;
    std::vector<int> locationItemsLevels; // index = decoration slot
    int levelNumber = 0;
    int sceneNumber = 0;
    double popularity = 0;
    int songsLevel = 0;
    int boostCount = 0;
    Stats stats;
    WorldTour tour;
    // The time of the last save before this run, in minutes since the epoch; -1 when the save
    // does not say (a new game, or one saved before the time was kept).
    int lastSavedMinute = -1;
    // The earnings for the time away are not settled yet (from the load until the player
    // takes them or none are due): until then the saved time stays as it was, so that a game
    // closed first still has them to give.
    bool awayPending = false;

    // Cash covers a price when it is at least the price. Every availability check and every
    // purchase asks this, so a button that is enabled also buys.
    bool CashCovers(double price) const { return cash >= price; }
};

} // namespace core
