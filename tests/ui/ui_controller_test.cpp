#include "platform/engine.hpp"
#include "ui/ui_controller.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Fade : ::testing::Test {
    engine::Scene scene;
    engine::Object& panel = scene.create("panel");
    engine::CanvasGroup& group = panel.add<engine::CanvasGroup>();
    engine::Object& content = scene.create("content", &panel);
    game::UIController& fade = panel.add<game::UIController>();
    engine::Button& trigger = scene.create("trigger").add<engine::Button>();

    // Starts the fade from inside a frame, as a press or a system would, and returns the alpha
    // after that frame and after each later one.
    std::vector<float> run(bool in, const std::vector<float>& frameTimes) {
        trigger.onClick().clear();
        trigger.onClick().add([this, in] { fade.Show(in, 0.5f); });
        scene.queuePress(trigger);
        std::vector<float> alphas;
        for (float dt : frameTimes) {
            scene.frame(dt);
            alphas.push_back(group.alpha);
        }
        return alphas;
    }
};

TEST_F(Fade, FadeInRisesByTwiceTheFrameTimeAndEndsOnceTheSumExceedsHalfASecond) {
    content.setActive(false);
    const auto alphas = run(true, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f});
    // The start frame shows 0; after 0.5 s the sum is exactly 1 and the fade goes on.
    EXPECT_EQ(alphas, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_TRUE(content.activeSelf());
    EXPECT_TRUE(group.interactable);
    EXPECT_EQ(scene.runningRoutines(), 1u);
    scene.frame(0.125f);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_EQ(scene.runningRoutines(), 0u);
}

TEST_F(Fade, FadeOutHidesTheContentOnTheFrameItDropsBelowZero) {
    const auto alphas = run(false, {0.25f, 0.25f, 0.25f, 0.25f});
    EXPECT_EQ(alphas, (std::vector<float>{1, 0.5f, 0, 0}));
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(content.activeSelf());
    EXPECT_EQ(scene.runningRoutines(), 0u);
}

TEST_F(Fade, WithoutFadeTimeSwitchesAtOnce) {
    fade.Show(false);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_FALSE(content.activeSelf());
    fade.Show(true);
    EXPECT_EQ(group.alpha, 1);
    EXPECT_TRUE(group.interactable);
    EXPECT_TRUE(content.activeSelf());
    EXPECT_EQ(scene.runningRoutines(), 0u);
}

} // namespace
