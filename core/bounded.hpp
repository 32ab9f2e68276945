#pragma once
// Counts and amounts kept within their range: a sum or product that would leave it stops at
// its end instead of overflowing, and a value that is not a number never gets in.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

// The most cash and popularity the game keeps; income and upgrades stop adding there, far
// beyond any tuned price. The tuning loader keeps every amount below it.
constexpr float kMostCash = 1e15f;
constexpr float kMostPopularity = 1e15f;
constexpr int kMostCount = std::numeric_limits<int>::max();
// The longest song or interval, in seconds (about 115 days): a float timer still counts its
// whole seconds, and its count fits an int.
constexpr int kMostSeconds = 10'000'000;

// `value` truncated toward zero into an int; beyond the range it stops at the end, and a
// value that is not a number counts as 0.
inline int toCount(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return kMostCount;
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int addCounts(int a, int b) {
    return toCount(static_cast<double>(a) + static_cast<double>(b));
}

// Cash after a gain (or a payment, negative): within 0 and kMostCash.
inline float addCash(float cash, float gain) {
    const float sum = cash + gain;
    if (std::isnan(sum)) return std::isnan(cash) ? 0.0f : cash;
    return std::clamp(sum, 0.0f, kMostCash);
}

} // namespace core
