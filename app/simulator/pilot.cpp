#include "app/simulator/pilot.hpp"

namespace app::sim {

Pilot::Pilot(ScriptRunner& runner, GameView& view, std::function<void()> afterFrame)
    : runner_(runner), view_(view), afterFrame_(std::move(afterFrame)) {}

void Pilot::frame() {
    runner_.session().frame(runner_.frameTime());
    const double now = time();
    runner_.frameDone();
    // A world tour started: the view follows the new session from this moment on. (The new
    // session may sit where the old one was: the count tells.)
    if (runner_.restarts() != restartsSeen_) {
        restartsSeen_ = runner_.restarts();
        view_.rebind(runner_.session(), now);
        frame();
        return;
    }
    afterFrame_();
}

void Pilot::wait(double seconds) {
    const double until = time() + seconds;
    // The tolerance keeps rounding in the summed frame times from costing an extra frame.
    while (time() < until - 1e-9)
        frame();
}

void Pilot::run(const ScriptLine& line) {
    try {
        runner_.start(line);
    } catch (const ScriptError& e) {
        // A refusal is counted, not passed on, so the game plays on.
        ++refused;
        lastRefusal = e.message();
        return;
    }
    while (runner_.busy())
        frame();
}

bool Pilot::press(const std::string& control, double patience) {
    const double until = time() + patience;
    while (!view_.pressable(control)) {
        if (time() >= until) return false;
        frame();
    }
    run({0, "press", {control}});
    wait(reaction);
    return true;
}

void Pilot::tap() {
    run({0, "tap", {}});
}

void Pilot::sitOutAd() {
    // A requested ad shows within a few frames of the request.
    for (int i = 0; i < 30 && !view_.adShowing(); ++i)
        frame();
    while (view_.adShowing())
        frame();
}

void Pilot::away(double seconds) {
    const double resume = time() + seconds;
    run({0, "clock", {std::to_string(seconds)}});
    run({0, "restart", {}});
    view_.rebind(runner_.session(), resume);
    restartsSeen_ = runner_.restarts();
    frame();
}

} // namespace app::sim
