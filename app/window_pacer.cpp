#include "app/window_pacer.hpp"

#include "app/frame_clock.hpp"

#include <algorithm>

namespace app {

const char* showingName(Showing showing) {
    switch (showing) {
    case Showing::focused:
        return "focused";
    case Showing::unfocused:
        return "unfocused";
    case Showing::hidden:
        return "hidden";
    }
    return "";
}

bool WindowPacer::mayDraw(Showing showing, double now) const {
    // The wakes come a game frame apart give or take a millisecond; a drawing that comes a
    // little early still counts as on time.
    constexpr double kEarly = 0.002;
    switch (showing) {
    case Showing::focused:
        return now - lastDrawing_ >= FrameClock::kStep - kEarly;
    case Showing::unfocused:
        return now - lastDrawing_ >= 2 * FrameClock::kStep - kEarly;
    case Showing::hidden:
        return false;
    }
    return false;
}

double WindowPacer::wait(Showing showing, double untilNextFrame) {
    if (showing == Showing::hidden) return kHiddenWake;
    return std::max(untilNextFrame, 0.0);
}

int WindowPacer::mostSteps(Showing showing) {
    return showing == Showing::hidden ? kMostStepsHidden : FrameClock::kMostStepsPerDraw;
}

} // namespace app
