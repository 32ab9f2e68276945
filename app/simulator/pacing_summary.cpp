/*
 * Boils a game's log down to figures: the events are sorted by kind, and from their times come the
 * longest waits, the purchases in each ten minutes and the length of each tour. summarise() fills
 * what the log can tell; the player model, its description, the seed, the wall time, the venue
 * count and the refusals are left for the caller. The venue count must be set before tours() or
 * json() is called, as a tour's length depends on it.
 */
#include "app/simulator/pacing_summary.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace app::sim {
namespace {

constexpr double kTenMinutes = 600;

// The moments must be in ascending order. The start and end count as edges: for 10 and 50 between
// 0 and 70 the gaps are 10, 40 and 20, so the result is 10 to 50. Without moments it is the whole
// span, and of equal gaps the first stays.
Stretch longestGap(const std::vector<double>& moments, double start, double end) {
    Stretch longest{start, start};
    double previous = start;
    for (const double t : moments) {
        if (t - previous > longest.seconds()) longest = {previous, t};
        previous = t;
    }
    if (end - previous > longest.seconds()) longest = {previous, end};
    return longest;
}

// The key "kind" carries the event's detail, such as "venue" or "instrument stage 2", and not its
// EventKind.
nlohmann::json eventJson(const Event& e) {
    return {{"time", e.time}, {"what", e.what}, {"kind", e.detail}, {"price", e.price}};
}

nlohmann::json stretchJson(const Stretch& s) {
    return {{"from", s.from}, {"to", s.to}, {"seconds", s.seconds()}};
}

} // namespace

// Fractions are dropped, not rounded: 3723.9 gives 1:02:03, and 59.9 gives 0:59.
std::string clockText(double seconds) {
    const auto whole = static_cast<long>(std::floor(seconds));
    if (whole >= 3600)
        return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

std::vector<TourTimes> PacingSummary::tours() const {
    // The first tour has no milestone of its own, so it is put in beforehand, starting at 0.
    std::vector<TourTimes> out{TourTimes{}};
    int moves = 0;
    for (const Event& m : milestones) {
        if (m.detail == "tour") {
            // The number is worked out before the entry is added: with one tour in the list, the
            // new one becomes number 2.
            out.push_back({static_cast<int>(out.size()) + 1, m.time, -1});
            // Venues are counted afresh in each tour. The one it starts in brings no milestone, so
            // with four venues the third move reaches the last.
            moves = 0;
        } else if (m.detail == "venue" && ++moves == venueCount - 1) {
            out.back().toLastVenue = m.time - out.back().start;
        }
    }
    return out;
}

Stretch PacingSummary::longestNothingAffordable(double until) const {
    Stretch longest;
    for (const Stretch& s : nothingAffordable)
        if (s.from < until && s.seconds() > longest.seconds()) longest = s;
    return longest;
}

PacingSummary summarise(const PacingLog& log, double horizon) {
    PacingSummary out;
    out.horizon = horizon;
    out.instrumentSteps = log.instrumentSteps();
    out.samples = log.samples();
    out.worthless = log.worthless();
    for (const Event& e : log.events()) {
        if (e.kind == EventKind::milestone) out.milestones.push_back(e);
        if (e.kind == EventKind::purchase) out.purchases.push_back(e);
        if (e.kind == EventKind::away) out.awayEarnings.push_back(e.price);
    }
    // Rounded up so that a part slot counts: 3700 s gives seven slots.
    out.purchasesPerTenMinutes.assign(static_cast<std::size_t>(std::ceil(horizon / kTenMinutes)),
                                      0);
    std::vector<double> bought;
    for (const Event& p : out.purchases) {
        bought.push_back(p.time);
        const auto slot = static_cast<std::size_t>(p.time / kTenMinutes);
        // A purchase at 1250 s falls into slot 2. One at exactly 3600 s in a game of 3600 s would
        // need slot 6 of 0 to 5, and the check leaves it out of the table.
        if (slot < out.purchasesPerTenMinutes.size()) ++out.purchasesPerTenMinutes[slot];
    }
    out.longestBetweenPurchases = longestGap(bought, 0, horizon);
    std::vector<double> reached;
    reached.reserve(out.milestones.size());
    for (const Event& m : out.milestones)
        reached.push_back(m.time);
    const double lastPurchase = bought.empty() ? horizon : bought.back();
    // Milestones after the last purchase must go before the gaps are measured, because
    // longestGap() expects no moment beyond its end.
    std::erase_if(reached, [&](double t) { return t > lastPurchase; });
    out.longestBetweenMilestones = longestGap(reached, 0, lastPurchase);

    for (const auto& [from, to] : log.nothingAffordable(horizon))
        out.nothingAffordable.push_back({from, to});
    // As old as the last sample, not counted afresh at the horizon.
    out.purchasesLeft = out.samples.empty() ? 0 : out.samples.back().left;
    return out;
}

nlohmann::json PacingSummary::json() const {
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    nlohmann::json m = nlohmann::json::array();
    for (const Event& e : milestones)
        m.push_back(eventJson(e));
    nlohmann::json worthlessJson = nlohmann::json::array();
    for (const Event& e : worthless)
        worthlessJson.push_back(eventJson(e));
    nlohmann::json stretches = nlohmann::json::array();
    for (const Stretch& s : nothingAffordable)
        stretches.push_back(stretchJson(s));
    nlohmann::json tourTimes = nlohmann::json::array();
    for (const TourTimes& t : tours())
        tourTimes.push_back(
            {{"tour", t.number}, {"start", t.start}, {"toLastVenue", t.toLastVenue}});
    nlohmann::json steps = nlohmann::json::array();
    for (const InstrumentStep& s : instrumentSteps)
        steps.push_back({{"time", s.time},
                         {"item", s.item},
                         {"stage", s.stage},
                         {"points", s.points},
                         {"shorterPercent", s.shorterPercent()},
                         {"song", s.song + 1},
                         {"secondsBefore", s.secondsBefore},
                         {"secondsAfter", s.secondsAfter}});
    // Purchases appear as a count only; their full rows are in the timeline. A last purchase of -1
    // means there was none, just as -1 in a tour means the last venue was not reached.
    return {{"model", model},
            {"seed", seed},
            {"horizon", horizon},
            {"wallSeconds", wallSeconds},
            {"milestones", m},
            {"tours", tourTimes},
            {"purchases", purchases.size()},
            {"lastPurchase", purchases.empty() ? -1.0 : purchases.back().time},
            {"purchasesLeft", purchasesLeft},
            {"worthlessPurchases", worthlessJson},
            {"venueCount", venueCount},
            {"awayEarnings", awayEarnings},
            {"purchasesPerTenMinutes", purchasesPerTenMinutes},
            {"longestBetweenPurchases", stretchJson(longestBetweenPurchases)},
            {"longestBetweenMilestones", stretchJson(longestBetweenMilestones)},
            {"nothingAffordable", stretches},
            {"instrumentSteps", steps},
            {"refusedPresses", refusedPresses}};
}

} // namespace app::sim
