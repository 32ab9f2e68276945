#pragma once
// A game session built as the program builds it (shipped tuning and settings, a SQLite save
// store, the tutorial skipped), driven by script text through the program's own script driver.

#include "app/game_session.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "core/tuning.hpp"
#include "platform/analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "rewards/ads_settings.hpp"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// The shipped content, loaded once per process.
struct Content {
    core::Tuning tuning;
    game::AdsSettings settings;
    static const Content& shipped();
};

std::string tuningPath();

// Parses script text; throws std::runtime_error naming the bad line.
std::vector<app::ScriptLine> parse(std::string_view script);

class ScriptedGame {
public:
    // `savePath` ":memory:" keeps the store in memory.
    ScriptedGame(const std::string& savePath, platform::Analytics& analytics,
                 std::uint32_t seed = 1);
    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    // Throws std::runtime_error when a line fails or an expectation does not hold.
    void play(std::string_view script) { play(parse(script)); }
    void play(const std::vector<app::ScriptLine>& lines);
    void frame() { session().frame(kFrameSeconds); }

    app::GameSession& session() { return runner_.session(); }
    ecs::World& world() { return *session().world(); }

private:
    std::unique_ptr<platform::SqliteSaveStore> store_;
    app::SessionServices services_;
    std::ostream discard_{nullptr};
    app::ScriptRunner runner_;
};

} // namespace bench
