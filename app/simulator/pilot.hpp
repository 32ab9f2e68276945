#pragma once
// The simulated player's hands: presses controls and taps through the script driver (so a
// press is refused exactly when a player's would miss), and plays the frames in between.
// After every frame it calls the watcher, which logs what happened.

#include "app/script_runner.hpp"
#include "app/simulator/game_view.hpp"

#include <functional>
#include <string>

namespace app::sim {

class Pilot {
public:
    Pilot(ScriptRunner& runner, GameView& view, std::function<void()> afterFrame);

    GameView& view() { return view_; }
    double time() const { return view_.time(); }

    void frame();
    // Plays on for this long.
    void wait(double seconds);
    // Waits up to `patience` seconds for the control to take a press, presses it and lets
    // `reaction` seconds go by; false when it never could be pressed.
    bool press(const std::string& control, double patience = 2.0);
    void tap();
    // Waits until a shown ad has gone (and briefly for one that is about to show).
    void sitOutAd();
    // The game is closed, `seconds` go by on the wall clock, and it starts again.
    void away(double seconds);

    // Seconds a player takes between two presses.
    double reaction = 0.4;
    // Presses the script driver refused although the view said they would land; a correct
    // simulation has none.
    int refused = 0;
    std::string lastRefusal;

private:
    void run(const ScriptLine& line);

    ScriptRunner& runner_;
    GameView& view_;
    int restartsSeen_ = 0; // the runner's sessions the view has followed
    std::function<void()> afterFrame_;
};

} // namespace app::sim
