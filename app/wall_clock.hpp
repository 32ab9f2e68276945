#pragma once
// The program's wall clock. In the window it is the system's. Headless it starts at the
// system's current minute and then moves only with the frames played, so that a script or a
// simulation sees the same times whenever it runs. `shift` moves it either way: the script's
// `clock S`, a simulated player's time away.

#include "platform/clock.hpp"

namespace app {

class WallClock final : public platform::Clock {
public:
    static WallClock system();
    // Starting at `start` (seconds since the epoch), moved by advance().
    static WallClock stepped(double start);
    // The system's time now, rounded down to a whole minute.
    static double currentMinute();

    double now() const override;
    // A frame of this length was played; the system's clock moves by itself.
    void advance(double seconds);
    void shift(double seconds) { offset_ += seconds; }

private:
    WallClock(bool stepped, double start) : stepped_(stepped), now_(start) {}
    bool stepped_;
    double now_;
    double offset_ = 0;
};

} // namespace app
