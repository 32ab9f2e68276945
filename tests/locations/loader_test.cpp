/*
 * Steps the loading scene frame by frame against a scene loader whose progress the test sets by
 * hand. The loader lets one frame pass, asks for the main scene with activation held back, then
 * copies the progress to the bar until 0.9 allows activation. Its routine ends once the operation
 * is done.
 */
#include "locations/loader.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Hands out one operation that the test moves on by hand.
class ManualScenes : public engine::SceneLoader {
public:
    // Each call hands back the same operation but records the name, so a repeated request would
    // show in the list.
    std::shared_ptr<engine::SceneLoad> loadSceneAsync(const std::string& name) override {
        requested.push_back(name);
        return operation;
    }
    std::vector<std::string> requested;
    std::shared_ptr<engine::SceneLoad> operation = std::make_shared<engine::SceneLoad>();
};

struct LoadingScene {
    engine::Scene scene;
    ManualScenes scenes;
    std::ostringstream log;
    engine::Image* bar = nullptr;
    LoadingScene() {
        bar = &scene.create("Progress").add<engine::Image>();
        bar->fill = engine::FillMethod::horizontal;
        bar->fillAmount = 0.5f; // whatever the scene was built with; the loader takes over
        // The loader gets its bar, scenes and log before any frame runs, because its routine works
        // through all three.
        auto& loader = scene.create("Loader").add<game::Loader>();
        loader.progress = bar;
        loader.scenes = &scenes;
        loader.log = &log;
    }
    void frame() { scene.frame(1.0f / 60); }
};

TEST(Loader, WaitsAFrameThenLoadsTheMainSceneWithActivationHeldBack) {
    LoadingScene s;
    s.frame();
    EXPECT_TRUE(s.scenes.requested.empty());
    s.frame();
    EXPECT_EQ(s.scenes.requested, std::vector<std::string>{"MainScene"});
    EXPECT_FALSE(s.scenes.operation->allowSceneActivation);
    EXPECT_EQ(s.log.str(), "Pro :0\n");
    EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.0f);
}

TEST(Loader, ShowsTheProgressAndAllowsActivationFromNineTenths) {
    LoadingScene s;
    s.frame();
    s.frame();
    const auto& op = s.scenes.operation;
    // 0.89 sits just under the threshold, so activation must still be held there.
    for (float p : {0.3f, 0.89f}) {
        op->progress = p;
        s.frame();
        EXPECT_FLOAT_EQ(s.bar->fillAmount, p);
        EXPECT_FALSE(op->allowSceneActivation) << p;
    }
    op->progress = 0.9f;
    s.frame();
    EXPECT_FLOAT_EQ(s.bar->fillAmount, 0.9f);
    EXPECT_TRUE(op->allowSceneActivation);

    op->progress = 1;
    op->isDone = true;
    s.frame();
    // The routine has to end by itself when isDone is set, or it would go on running in the scene.
    EXPECT_EQ(s.scene.runningRoutines(), 0u);
    EXPECT_EQ(s.scenes.requested.size(), 1u);
    EXPECT_EQ(s.log.str(), "Pro :0\n"); // one line for the whole load
}

} // namespace
