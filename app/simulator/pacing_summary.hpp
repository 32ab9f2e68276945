#pragma once
// The figures of a simulated game that the pacing targets speak of, worked out from its log:
// when each milestone came, how purchases were spread, how long the player waited.

#include "app/simulator/pacing_log.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app::sim {

struct Stretch {
    double from = 0;
    double to = 0;
    double seconds() const { return to - from; }
};

// One world tour: when it started and how long it took to reach the last venue (-1: not in
// the simulated time).
struct TourTimes {
    int number = 1;
    double start = 0;
    double toLastVenue = -1;
};

struct PacingSummary {
    std::string model;
    std::string describe;
    std::uint32_t seed = 0;
    double horizon = 0;     // simulated seconds
    double wallSeconds = 0; // how long the simulation took
    std::vector<Event> milestones;
    std::vector<Event> purchases;
    std::vector<Event> worthless; // purchases that changed nothing a player gains by
    int purchasesLeft = 0;        // not bought at the end
    int venueCount = 0;
    std::vector<float> awayEarnings; // taken on each return
    std::vector<int> purchasesPerTenMinutes;
    Stretch longestBetweenPurchases;        // from the start, between purchases, to the end
    Stretch longestBetweenMilestones;       // from the start up to the last purchase
    std::vector<Stretch> nothingAffordable; // stretches of at least a minute
    std::vector<InstrumentStep> instrumentSteps;
    std::vector<Sample> samples;
    int refusedPresses = 0;
    std::string lastRefusal;

    // Every tour begun, from the milestones (a tour's start, and its venues up to the last).
    std::vector<TourTimes> tours() const;
    // The longest stretch with nothing affordable that begins before `until`.
    Stretch longestNothingAffordable(double until) const;

    nlohmann::json json() const;
};

PacingSummary summarise(const PacingLog& log, double horizon);

// "1:02:03" or "12:34".
std::string clockText(double seconds);

} // namespace app::sim
