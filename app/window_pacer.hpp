#pragma once
// How often the window wakes and draws, by how much of it the player can see. The game plays
// its 60 frames a second in every case; only the drawings change. In view the window draws at
// most once a game frame and only a picture that differs from the one on screen; behind
// another window's focus at most 30 times a second; hidden, minimised or covered not at all, waking
// four times a second to play the frames owed since, so that the game's time stays the wall's.

namespace app {

enum class Showing { focused, unfocused, hidden };

const char* showingName(Showing showing);

class WindowPacer {
public:
    static constexpr double kHiddenWake = 0.25;
    // Hidden, a wake plays the quarter second since the last one, and then some to spare.
    static constexpr int kMostStepsHidden = 30;

    // Whether a drawing may happen at `now` (seconds): not hidden, and the last one long enough
    // ago for how the window shows.
    bool mayDraw(Showing showing, double now) const;
    void drew(double now) { lastDrawing_ = now; }
    // Seconds to wait for events before the loop runs again, given when the next game frame
    // is due.
    static double wait(Showing showing, double untilNextFrame);
    static int mostSteps(Showing showing);

private:
    double lastDrawing_ = -1e9;
};

} // namespace app
