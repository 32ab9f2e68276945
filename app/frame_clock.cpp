#include "app/frame_clock.hpp"

#include <algorithm>
#include <cmath>

namespace app {

int FrameClock::stepsDue(double elapsed, int most) {
    // A 60 Hz display's intervals jitter around one step; taking them as exactly whole steps
    // keeps it from drawing one frame twice and then skipping one.
    constexpr double kSnap = 0.001;
    const double whole = std::round(elapsed / kStep) * kStep;
    if (whole > 0 && std::abs(elapsed - whole) < kSnap) elapsed = whole;
    owed_ += std::max(elapsed, 0.0);
    int steps = static_cast<int>(owed_ / kStep);
    if (steps > most) {
        steps = most;
        owed_ = 0;
    } else {
        owed_ -= steps * static_cast<double>(kStep);
    }
    return steps;
}

} // namespace app
