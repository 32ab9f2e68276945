/*
 * Drives the scene loader by calling poll() by hand, as a frame loop would, and watches the
 * operation that loadSceneAsync hands back. While activation is withheld the progress must stop at
 * 0.9; once it is allowed, the next poll must finish the load, with the factory run once in all.
 */
#include "app/main_scene_loader.hpp"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// Polls between "frames" until the operation moves or a generous time is up.
void pollUntil(app::MainSceneLoader& loader, const engine::SceneLoad& op, float progress) {
    // Up to 2000 sleeps of 1 ms: a load that stays stuck ends the loop after some seconds and
    // fails in the caller's check instead of hanging the test.
    for (int i = 0; i < 2000 && op.progress < progress; ++i) {
        loader.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(MainSceneLoader, HoldsTheBuiltSceneAtNineTenthsUntilActivationIsAllowed) {
    // Atomic, so the count holds even if the factory runs on another thread than the test's.
    std::atomic<int> built = 0;
    app::MainSceneLoader loader([&] {
        ++built;
        return std::unique_ptr<app::GameSession>();
    });
    EXPECT_EQ(loader.poll(), nullptr); // nothing asked for yet
    const auto op = loader.loadSceneAsync("MainScene");
    op->allowSceneActivation = false;
    pollUntil(loader, *op, 0.9f);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    loader.poll();
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(built, 1);

    op->allowSceneActivation = true;
    loader.poll();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(built, 1);
}

TEST(MainSceneLoader, KnowsOnlyTheMainSceneAndOneLoadAtATime) {
    app::MainSceneLoader loader([] { return std::unique_ptr<app::GameSession>(); });
    EXPECT_THROW(loader.loadSceneAsync("Credits"), std::invalid_argument);
    loader.loadSceneAsync("MainScene");
    EXPECT_THROW(loader.loadSceneAsync("MainScene"), std::logic_error);
}

} // namespace
