/*
 * Plays a single frame of a throwaway session, then prints a line for each button in the scene,
 * joining the object's name with the operation from its ControlInfo and its key. Hidden or
 * disabled buttons are listed too, as neither state is tested.
 */
#include "app/control_list.hpp"

#include "app/game_session.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "scene/builder.hpp"

#include <ostream>

namespace app {

namespace {

std::string controlKey(const engine::Button& button) {
    // Cancel wins: such a button reports escape even if it has a key of its own.
    if (button.cancel) return engine::keyName(engine::Key::escape);
    return button.key ? engine::keyName(*button.key) : "";
}

} // namespace

std::vector<Control> pressableControls(const engine::Scene& scene) {
    std::vector<Control> controls;
    for (const engine::Object* o : scene.objects()) {
        const auto* button = o->get<engine::Button>();
        // Objects marked for destruction can still be in the scene's list, so they are left out
        // here.
        if (!button || o->markedForDestruction()) continue;
        const auto* info = o->get<game::ControlInfo>();
        controls.push_back({o->name(), info ? info->operation : "", controlKey(*button)});
    }
    return controls;
}

void listControls(const core::Tuning& tuning, std::uint32_t seed, std::ostream& out) {
    const auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
    platform::RecordingAnalytics analytics;
    GameSession session(tuning, {*store, analytics}, seed);
    session.frame(1.0f / 60.0f);
    for (const Control& c : pressableControls(session.scene()))
        out << c.name << '\t' << c.operation << (c.key.empty() ? "" : "\t" + c.key) << '\n';
}

} // namespace app
