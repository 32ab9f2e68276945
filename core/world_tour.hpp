#pragma once
// World tours: which tour the band is on, the bonus the finished ones left, and the reset that
// sets out on the next one: the band starts over from the first venue with the start cash, one
// member and nothing bought, and keeps its tours, its bonus, its statistics and the tutorial.

#include "core/bounded.hpp"

namespace platform {
class SaveStore;
}

namespace core {

struct Configuration;
struct TourConfig;

// Far beyond any band's, and far from the end of an int.
inline constexpr int kMostTours = 1'000'000;

struct WorldTour {
    int number = 1;     // the first run is tour 1
    double bonus = 1;   // multiplies fans per song and income
    Count pastFans = 0; // the fans the finished tours earned
    // The cash earned in all, counted from the start of this tour on.
    double cashEarnedBefore = 0;
    // The tour started with this run: the play screen cheers it once.
    bool justStarted = false;
    // The player confirmed the next tour: the session ends and the next one starts it.
    bool setOut = false;
};

// The bonus of every later tour when the finished ones earned `fans`.
double TourBonusFor(const TourConfig& tours, Count fans);

// Writes the start of the tour after `tour` into the store: the finished tour earned `fans`.
// Nothing of the game may save after it; the next game loads it.
void SaveNextTour(platform::SaveStore& store, const Configuration& config, const WorldTour& tour,
                  Count fans, double cashEarned);

} // namespace core
