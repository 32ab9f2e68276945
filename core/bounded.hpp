#pragma once
// Counts and amounts kept within their range: a sum or product that would leave it stops at
// its end instead of overflowing, and a value that is not a number never gets in.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace core {

// Fans and song counts: 64 bits, so that a band that plays for months never runs out.
using Count = std::int64_t;
// Cash and popularity are doubles: they grow without an end a player meets. They stop far
// below a double's own end, so that a sum never turns into infinity and every rule that
// multiplies them still gets a number.
constexpr double kMostCash = 1e300;
constexpr double kMostPopularity = 1e300;
constexpr Count kMostCount = std::numeric_limits<Count>::max();
// The longest song or interval, in seconds (about 115 days): a float timer still counts its
// whole seconds, and its count fits an int.
constexpr int kMostSeconds = 10'000'000;

// `value` truncated toward zero into a count; beyond the range it stops at the end, and a
// value that is not a number counts as 0.
inline Count toCount(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is the first double past the end.
    if (value >= 9223372036854775808.0) return kMostCount;
    if (value <= -9223372036854775808.0) return std::numeric_limits<Count>::min();
    return static_cast<Count>(value);
}

inline Count addCounts(Count a, Count b) {
    Count sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? kMostCount : std::numeric_limits<Count>::min();
}

// Cash after a gain (or a payment, negative): within 0 and kMostCash.
inline double addCash(double cash, double gain) {
    const double sum = cash + gain;
    if (std::isnan(sum)) return std::isnan(cash) ? 0.0 : cash;
    return std::clamp(sum, 0.0, kMostCash);
}

} // namespace core
