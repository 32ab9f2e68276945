#pragma once
// Plays a running game as a player's finger would: every press goes down and up at the
// centre of the control, through the same hit test the window's pointer uses.

#include "app/controls.hpp"
#include "app/game_session.hpp"
#include "tests/scene/reachability.hpp"

#include <gtest/gtest.h>
#include <string>

namespace testing_support {

class PointerPlayer {
public:
    explicit PointerPlayer(app::GameSession& game, float dt = 0.05f) : game_(game), dt_(dt) {}

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            game_.frame(dt_);
    }
    void wait(double seconds) {
        const double until = game_.scene().time().time + seconds;
        while (game_.scene().time().time < until - 1e-9)
            game_.frame(dt_);
    }
    // Runs frames until the control shows, for at most `seconds`.
    bool waitFor(const std::string& name, double seconds) {
        const double until = game_.scene().time().time + seconds;
        while (!shown(name) && game_.scene().time().time < until)
            game_.frame(dt_);
        return shown(name);
    }
    bool shown(const std::string& name) const {
        const engine::Object* o = app::findControl(game_.scene(), name);
        return o && o->activeInHierarchy();
    }

    [[nodiscard]] ::testing::AssertionResult press(const std::string& name) {
        engine::Object* o = app::findControl(game_.scene(), name);
        if (!o) return ::testing::AssertionFailure() << "no control " << name;
        auto* button = o->get<engine::Button>();
        if (!button || !engine::Scene::pressable(*button))
            return ::testing::AssertionFailure() << name << " cannot be pressed now";
        const engine::Vec2 at = centre(o->worldRect());
        if (game_.scene().hitTest(at) != button)
            return ::testing::AssertionFailure()
                   << "a press at the centre of " << name << " misses it";
        tap(at);
        return ::testing::AssertionSuccess();
    }
    // A tap on the middle of the stage, clear of the menus.
    void tapStage() { tap({engine::kCanvasWidth / 2, engine::kCanvasHeight * 0.4f}); }

private:
    void tap(engine::Vec2 at) {
        engine::Pointer& p = game_.scene().pointer();
        p.position = at;
        p.down = p.up = true;
        frames(1);
    }

    app::GameSession& game_;
    float dt_;
};

} // namespace testing_support
