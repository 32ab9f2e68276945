#pragma once
// One small game for the unit suites: a save store in memory (or one handed over, so that a
// second game can reopen the first one's), the progress, recording analytics, a scene, a world,
// the shared context wired to them, and an init and an update group. A suite's fixture builds
// the scene parts it needs, adds the systems it drives in their schedule order, and calls
// start(): from then on the update group runs inside the engine's frame.

#include "core/game_data.hpp"
#include "core/services.hpp"
#include "core/tuning.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/ecs.hpp"
#include "platform/engine.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <memory>
#include <utility>

namespace testing_support {

inline std::shared_ptr<platform::SqliteSaveStore> freshStore() {
    return platform::SqliteSaveStore::open(":memory:", nullptr);
}

class SystemsDriver : public engine::Component {
public:
    ecs::Systems* group = nullptr;
    void update() override { group->run(); }
};

struct SmallGame {
    std::shared_ptr<platform::SqliteSaveStore> store;
    core::Tuning tuning;
    core::Services services{*store, tuning.config};
    platform::RecordingAnalytics analytics;
    engine::Scene scene;
    ecs::World world;
    core::GameData data;
    ecs::Systems initSystems{world, &data};
    ecs::Systems updateSystems{world, &data};

    explicit SmallGame(std::shared_ptr<platform::SqliteSaveStore> saved = freshStore(),
                       core::Tuning t = {})
        : store(std::move(saved)), tuning(std::move(t)) {
        data.config = &tuning.config;
        data.services = &services;
        data.store = store.get();
        data.analytics = &analytics;
        data.engine = &scene;
        data.tuning = &tuning;
    }
    SmallGame(const SmallGame&) = delete;
    SmallGame& operator=(const SmallGame&) = delete;

    // Runs the init group and then the update group in every frame.
    void start() {
        initSystems.init();
        updateSystems.init();
        scene.create("Driver").add<SystemsDriver>().group = &updateSystems;
    }

    void frame(float dt = 0.02f) { scene.frame(dt); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Frames until this much game time has passed.
    void seconds(float s) {
        const double until = scene.time().time + static_cast<double>(s);
        while (scene.time().time < until - 1e-9)
            frame();
    }
};

} // namespace testing_support
