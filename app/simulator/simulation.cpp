/*
 * Runs one simulated player from a fresh game to a written report. Everything that could refuse
 * the run, such as the player's name, the report folder or the save file, is checked before any
 * play. The session, its store and a stepped clock are then put together under a script runner,
 * and the player model drives them through the pilot and habits while the log collects what the
 * summary is made from. Failures that are handled here print one message on the error stream and
 * return 2.
 */
#include "app/simulator/simulation.hpp"

#include "app/game_session.hpp"
#include "app/script_runner.hpp"
#include "app/simulator/pacing_charts.hpp"
#include "app/simulator/pacing_log.hpp"
#include "app/simulator/pacing_report.hpp"
#include "app/simulator/pacing_summary.hpp"
#include "app/simulator/pilot.hpp"
#include "app/simulator/player_models.hpp"
#include "app/wall_clock.hpp"
#include "core/save_keys.hpp"
#include "platform/output_file.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <ostream>
#include <unistd.h>

namespace app {
namespace {

// 2026-01-01 00:00 UTC.
constexpr double kStart = 1'767'225'600;

// A simulated player's events are not anybody's analytics.
class NoAnalytics final : public platform::Analytics {
public:
    void activate(const platform::AnalyticsConfig&) override {}
    void reportEvent(const std::string&) override {}
    void reportEvent(const std::string&, const platform::AnalyticsParams&) override {}
    void sendEventsBuffer() override {}
};

} // namespace

int runSimulation(const SimulationOptions& options, const core::Tuning& tuning,
                  const game::AdsSettings& settings, std::ostream& out, std::ostream& err) {
    // Looked up first, so that a mistyped name leaves no new folder behind.
    const auto model = sim::makePlayerModel(options.model);
    if (!model) {
        err << "--player: no player model \"" << options.model << "\" (choose from";
        for (const std::string& name : sim::playerModelNames())
            err << ' ' << name;
        err << ")\n";
        return 2;
    }
    // Each filesystem call below sets this code anew. A failed exists() counts as false, so the
    // trouble shows up when the folder is made.
    std::error_code made;
    if (std::filesystem::exists(options.reportFolder, made) &&
        !std::filesystem::is_directory(options.reportFolder, made)) {
        err << options.reportFolder.string()
            << ": is not a folder (the report is a folder of files)\n";
        return 2;
    }
    // Makes missing parent folders too; a folder that is already there is no error.
    std::filesystem::create_directories(options.reportFolder, made);
    if (made) {
        err << options.reportFolder.string() << ": cannot make the folder: " << made.message()
            << '\n';
        return 2;
    }
    // Said now rather than after the hours have been played.
    if (access(options.reportFolder.c_str(), W_OK | X_OK) != 0) {
        // Creating a file in a folder takes both write and search permission, hence the two flags.
        err << options.reportFolder.string() << ": the report cannot be written there\n";
        return 2;
    }
    try {
        sim::checkReportFiles(options.reportFolder);
    } catch (const platform::OutputFileError& e) {
        err << e.what() << '\n';
        return 2;
    }

    const auto started = std::chrono::steady_clock::now();
    // A new game that starts after the first-run tutorial, in memory or in a new file: the
    // player's own save is never touched.
    if (!options.save.empty() && std::filesystem::exists(options.save, made)) {
        err << options.save.string() << ": the simulation plays on a new save file only\n";
        return 2;
    }
    // ":memory:" is SQLite's own name for a database that lives only as long as its connection.
    auto store = platform::SqliteSaveStore::open(
        options.save.empty() ? std::filesystem::path(":memory:") : options.save, nullptr);
    store->saveBool(core::save_key::isFirst, false);
    NoAnalytics analytics;
    // Every simulation starts at the same moment, so that its times away come out the same.
    WallClock clock = WallClock::stepped(kStart);
    // The runner's factory captures the services by reference, and they in turn refer to the
    // store, analytics and clock. All of these are declared before the runner so that they outlive
    // it.
    SessionServices services{*store, analytics, settings};
    services.clock = &clock;
    // A stream without a buffer drops what is written to it, so the runner's ordinary output
    // vanishes while its errors still reach err.
    std::ostream discard(nullptr);
    ScriptRunner runner(
        [&] { return std::make_unique<GameSession>(tuning, services, options.seed); }, "simulation",
        discard, err);
    runner.useClock(clock);
    // Sets the frame length as a script command, before the pilot runs its first frame.
    runner.start({0, "dt", {fmt::format("{}", options.frameSeconds)}});
    sim::GameView view(runner.session());
    sim::PacingLog log(tuning, view);
    sim::Pilot pilot(runner, view, [&] { log.watch(); });
    sim::Habits habits(pilot, log);

    const double horizon = options.hours * 3600;
    pilot.frame(); // the game starts on its first frame
    model->play(pilot, habits, horizon);
    // The later of the real time and the stamp already stored is kept, so a long simulation that
    // ended beyond today does not have its stamp moved back.
    if (!options.save.empty()) {
        // The kept game goes on from now: stamped with the simulated clock, opening it would
        // pay the months between that start and today as time away.
        store->saveInt(core::save_key::savedAt,
                       static_cast<int32_t>(std::max(
                           WallClock::currentMinute() / 60,
                           static_cast<double>(store->loadInt(core::save_key::savedAt, 0)))));
        // Done before the report is written, so a report that fails does not stop the kept game
        // from being stamped.
        store->flush();
    }

    // The horizon is passed rather than the pilot's time, since the two can differ: the casual
    // player stops early when its next break would not fit, and others may run slightly past the
    // end.
    sim::PacingSummary summary = sim::summarise(log, horizon);
    summary.model = options.model;
    summary.describe = model->describe();
    summary.seed = options.seed;
    summary.venueCount = view.venueCount();
    summary.refusedPresses = pilot.refused;
    summary.lastRefusal = pilot.lastRefusal;
    // Taken before the report is written, so the time for drawing charts is not counted.
    summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    try {
        sim::writeTimeline(options.reportFolder / "timeline.csv", log);
        sim::writeSummary(options.reportFolder / "summary.json", summary);
        // The charts are drawn while this is filled in, ahead of writeReport(), which needs to
        // know how that went.
        sim::ReportFiles files{options.reportFolder, options.tuningPath,
                               sim::drawCharts(options.reportFolder, summary)};
        sim::writeReport(files, summary);
        out << fmt::format("{}: {} simulated in {:.2f} s; report in {}\n", options.model,
                           sim::clockText(horizon), summary.wallSeconds,
                           (options.reportFolder / "report.md").string());
        if (!files.chartsNote.empty()) out << "charts skipped: " << files.chartsNote << '\n';
    } catch (const std::runtime_error& e) {
        err << e.what() << '\n';
        return 2;
    }
    return 0;
}

} // namespace app
