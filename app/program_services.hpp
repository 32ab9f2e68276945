#pragma once
// What every mode of the program plays on, set up once from the command line: the save store
// (the player's, one named by --save, or a new one in a temporary folder), analytics beside it,
// the preferences, the clock and, with --record, the recorder.

#include "app/command_line.hpp"
#include "app/film/session_recorder.hpp"
#include "app/game_session.hpp"
#include "app/preferences_file.hpp"
#include "app/wall_clock.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace app {

// Scripts, pictures and films play on a new game of their own unless --save names one: the
// player's progress is neither used nor changed by them. Only the game played in the window
// opens the player's save unasked.
class FreshSave {
public:
    FreshSave();
    ~FreshSave();
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;
    // Empty when no temporary folder could be made.
    std::filesystem::path path() const { return folder_.empty() ? folder_ : folder_ / "save.db"; }

private:
    std::filesystem::path folder_;
};

struct ProgramServices {
    std::optional<FreshSave> ownSave; // outlives the store that writes into it
    std::unique_ptr<platform::SqliteSaveStore> store;
    std::optional<platform::LocalAnalytics> analytics;
    std::optional<PreferencesFile> preferences;
    std::optional<WallClock> clock;
    std::unique_ptr<SessionRecorder> recorder;

    // What a game session of this program is given, with the ad service's settings.
    SessionServices forSessions(const game::AdsSettings& settings);
};

// Sets up `services` for the program. An exit status when it cannot start: a save that cannot
// be opened or kept beside the recording (said in a box as well in the player's window), no
// temporary folder, a recording that cannot be written.
std::optional<int> setUpServices(const Options& options, bool playersWindow,
                                 ProgramServices& services);

} // namespace app
