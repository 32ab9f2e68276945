#pragma once
// A script played in this process on a new game in memory (the tutorial done), as a film of
// it plays: for tests that look at every frame.

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <memory>
#include <sstream>
#include <string>

namespace testing_support {

struct PlayedScript {
    explicit PlayedScript(const std::string& file)
        : tuning(core::loadTuning(std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json")),
          store(freshStore()), runner(
                                   [this] {
                                       return std::make_unique<app::GameSession>(
                                           tuning, app::SessionServices{*store, analytics}, 1);
                                   },
                                   file, out, err) {}

    static std::unique_ptr<platform::SqliteSaveStore> freshStore() {
        auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
        store->saveBool(core::save_key::isFirst, false);
        return store;
    }

    core::Tuning tuning;
    std::unique_ptr<platform::SqliteSaveStore> store;
    platform::RecordingAnalytics analytics;
    std::ostringstream out, err;
    app::ScriptRunner runner;
};

} // namespace testing_support
