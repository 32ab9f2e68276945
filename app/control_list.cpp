/*
 * Starts a throwaway session, plays one frame and prints the scene's buttons with the operation
 * each was bound to.
 */
#include "app/control_list.hpp"

#include "app/game_session.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "scene/builder.hpp"

#include <ostream>

namespace app {

std::vector<std::pair<std::string, std::string>> pressableControls(const engine::Scene& scene) {
    std::vector<std::pair<std::string, std::string>> controls;
    for (const engine::Object* o : scene.objects()) {
        // Hidden or disabled buttons stay in the list: only objects without a button or marked for
        // destruction are left out.
        if (!o->get<engine::Button>() || o->markedForDestruction()) continue;
        const auto* info = o->get<game::ControlInfo>();
        controls.emplace_back(o->name(), info ? info->operation : "");
    }
    return controls;
}

void listControls(const core::Tuning& tuning, std::uint32_t seed, std::ostream& out) {
    // The session is built on the store and analytics, so both are declared first and outlive it.
    const auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    GameSession session(tuning, {*store, analytics}, seed);
    session.frame(1.0f / 60.0f);
    for (const auto& [name, operation] : pressableControls(session.scene()))
        out << name << '\t' << operation << '\n';
}

} // namespace app
