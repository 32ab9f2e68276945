/*
 * Builds a playable session over a save store and the shipped content, then feeds it parsed script
 * lines. The runner creates the session through a factory that reads the store, analytics and
 * settings from this object, and a script that stops early surfaces as an exception.
 */
#include "bench/scripted_game.hpp"

#include "app/settings_loader.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"

#include <iostream>
#include <stdexcept>

namespace bench {

std::string tuningPath() {
    return std::string(RIFFHOUSE_CONTENT_DIR) + "/tuning.json";
}

const Content& Content::shipped() {
    // A function-local static: loaded on the first call, and tried again on the next call if
    // loading throws.
    static const Content content{core::loadTuning(tuningPath()),
                                 app::loadSettings(app::defaultSettingsPath(tuningPath()))};
    return content;
}

std::vector<app::ScriptLine> parse(std::string_view script) {
    try {
        return app::parseScript(script, "bench");
    } catch (const app::ScriptError& e) {
        throw std::runtime_error(e.what());
    }
}

namespace {

// A returning player's store, as `--skip-tutorial` makes it: the benchmarks play the game,
// not its first-run lessons.
std::unique_ptr<platform::SqliteSaveStore> openStore(const std::string& path) {
    auto store = platform::SqliteSaveStore::open(path, nullptr);
    store->saveBool(core::save_key::isFirst, false);
    return store;
}

} // namespace

// The members initialise in their declared order, store, services, output, runner, because each
// step uses the earlier ones. The factory captures `this`, so the object must stay where it was
// built.
ScriptedGame::ScriptedGame(const std::string& savePath, platform::Analytics& analytics,
                           std::uint32_t seed)
    : store_(openStore(savePath)), services_{*store_, analytics, Content::shipped().settings},
      runner_(
          [this, seed] {
              return std::make_unique<app::GameSession>(Content::shipped().tuning, services_, seed);
          },
          "bench", discard_, std::cerr) {}

void ScriptedGame::play(const std::vector<app::ScriptLine>& lines) {
    const int status = runner_.run(lines);
    if (status != 0)
        throw std::runtime_error("the benchmark's script stopped with status " +
                                 std::to_string(status));
}

} // namespace bench
