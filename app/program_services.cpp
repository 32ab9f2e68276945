#include "app/program_services.hpp"

#include "app/frame_clock.hpp"
#include "app/start_refusal.hpp"
#include "core/save_keys.hpp"
#include "platform/output_file.hpp"

#include <chrono>
#include <iostream>
#include <unistd.h>

namespace app {
namespace {

// The save store keeps a game of this name in memory.
constexpr const char* kInMemorySave = ":memory:";

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    static const auto origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

// `--record` keeps the save the session starts on beside the script, so that the replay can
// start where the player did; nothing when there is no save yet. Throws
// platform::OutputFileError when it cannot (nothing cut short is left).
std::string keepStartingSave(const std::filesystem::path& save, const std::string& record) {
    std::error_code ignored;
    if (!std::filesystem::exists(save, ignored)) return {};
    const std::filesystem::path copy = SessionRecorder::savedCopyPath(record);
    // A journal left by a run that did not end cleanly still holds saves.
    const std::filesystem::path journal = save.string() + "-wal";
    const std::filesystem::path copiedJournal = copy.string() + "-wal";
    std::filesystem::remove(copiedJournal, ignored);
    platform::copyWholeFile(save, copy);
    try {
        if (std::filesystem::exists(journal, ignored))
            platform::copyWholeFile(journal, copiedJournal);
    } catch (const platform::OutputFileError&) {
        std::filesystem::remove(copy, ignored);
        throw;
    }
    return copy.string();
}

// Analytics go beside the save itself (a link's target), and nowhere for a game kept in memory.
std::filesystem::path analyticsFile(const std::filesystem::path& save) {
    if (save == kInMemorySave) return {};
    std::error_code unresolved;
    const std::filesystem::path real = std::filesystem::weakly_canonical(save, unresolved);
    return (unresolved ? save : real).parent_path() / "analytics.jsonl";
}

} // namespace

FreshSave::FreshSave() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "riffhouse-game-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
}

FreshSave::~FreshSave() {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

SessionServices ProgramServices::forSessions(const game::AdsSettings& settings) {
    SessionServices services{*store, *analytics, settings};
    services.preferences = &*preferences;
    services.clock = &*clock;
    return services;
}

std::optional<int> setUpServices(const Options& options, bool playersWindow,
                                 ProgramServices& services) {
    std::optional<FreshSave>& ownSave = services.ownSave;
    std::filesystem::path savePath;
    if (!playersWindow && options.savePath.empty()) {
        ownSave.emplace();
        if (ownSave->path().empty()) {
            std::cerr << "riffhouse: cannot make a temporary folder for a new game\n";
            return 2;
        }
    }
    std::string savedCopy; // --record: the save the session starts on, kept beside the script
    try {
        savePath = !options.savePath.empty() ? std::filesystem::path(options.savePath)
                   : ownSave                 ? ownSave->path()
                                             : platform::defaultSavePath();
        if (!options.record.empty()) savedCopy = keepStartingSave(savePath, options.record);
        std::string notice;
        services.store = platform::SqliteSaveStore::open(savePath, &notice);
        if (!notice.empty()) std::cerr << notice << '\n';
    } catch (const platform::SaveStoreError& e) {
        return refuseStart(e.what(), playersWindow, std::cerr);
    } catch (const platform::OutputFileError& e) {
        return refuseStart(std::string("riffhouse: cannot keep the save beside the recording: ") +
                               e.what(),
                           playersWindow, std::cerr);
    }
    services.analytics.emplace(analyticsFile(savePath), wallSeconds);

    // Before any session starts, so the window, the screenshot and a script all begin on the
    // play screen.
    if (options.skipTutorial) services.store->saveBool(core::save_key::isFirst, false);
    // Only the window reads the user's own file unasked: scripts and screenshots run the same
    // on every computer and leave the player's choices alone.
    services.preferences.emplace(!options.preferencesPath.empty()
                                     ? std::filesystem::path(options.preferencesPath)
                                 : onScreen(options) ? defaultPreferencesPath()
                                                     : std::filesystem::path(),
                                 std::cerr);
    // On screen the clock is the system's; headless it moves with the frames played, and so
    // it does for a recorded session, whose replay then sees the same times.
    services.clock = options.headless || !options.record.empty()
                         ? WallClock::stepped(WallClock::currentMinute())
                         : WallClock::system();
    if (!options.record.empty()) {
        RecordedStart start;
        start.seed = options.seed;
        start.skipTutorial = options.skipTutorial;
        if (options.tuningPath != defaultTuningPath()) start.tuning = options.tuningPath;
        start.settings = options.settingsPath;
        start.savedCopy = savedCopy;
        start.clock = services.clock->now();
        try {
            services.recorder =
                std::make_unique<SessionRecorder>(options.record, start, FrameClock::kStep);
        } catch (const platform::OutputFileError& e) {
            std::cerr << "riffhouse: " << e.what() << '\n';
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace app
