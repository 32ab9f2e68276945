#pragma once
// Paces the game at a steady 60 frames a second whatever the display refreshes at. The game's
// rules count some things per frame (a boost grows by a step each frame), so every game frame
// must stand for the same time: a 144 Hz display draws some frames twice, a 30 Hz one runs two
// game frames per drawing.

namespace app {

class FrameClock {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    // More game frames than this per drawing (a dragged window, a debugger) and the game slows
    // down instead of jumping ahead.
    static constexpr int kMostStepsPerDraw = 6;

    // How many game frames of kStep are due after `elapsed` real seconds since the last call;
    // more than `most` are dropped.
    int stepsDue(double elapsed, int most = kMostStepsPerDraw);
    // Real seconds until the next game frame is due.
    double untilNextStep() const { return kStep - owed_; }

private:
    double owed_ = 0;
};

} // namespace app
