#include "app/app.hpp"

#include "app/content_dir.hpp"
#include "app/control_list.hpp"
#include "app/dump.hpp"
#include "app/game_session.hpp"
#include "app/line_reader.hpp"
#include "app/preferences_file.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "app/settings_loader.hpp"
#include "app/simulator/simulation.hpp"
#include "app/wall_clock.hpp"
#include "app/window_frontend.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace app {
namespace {

// `--script -`: commands come from the standard input as they arrive.
constexpr const char* kStdin = "-";

struct Options {
    bool headless = false;
    bool window = false; // a script's commands on screen
    std::string screenshot;
    std::string script;
    std::string savePath;
    std::string tuningPath = (contentDir() / "tuning.json").string();
    std::string settingsPath;    // empty: settings.json beside the tuning
    std::string preferencesPath; // empty: the user's config folder
    std::uint32_t seed = 1;
    int frames = -1;
    bool listControls = false;
    double simulate = 0; // hours
    std::string player;
    std::string report;
    bool skipTutorial = false;
};

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    static const auto origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

// Commands from the standard input, each answered before the next is read.
int runStream(const ScriptRunner::SessionFactory& makeSession, WallClock& clock) {
    ScriptRunner runner(makeSession, "-", std::cout, std::cerr);
    runner.useClock(clock);
    LineReader input(0);
    while (const auto line = input.next(-1)) {
        const bool goOn = runner.feed(*line);
        runner.finish();
        if (!goOn) break;
    }
    return runner.streamStatus();
}

int runHeadless(const Options& options, const core::Tuning& tuning, SessionServices services,
                WallClock& clock) {
    auto makeSession = [&] {
        return std::make_unique<GameSession>(tuning, services, options.seed);
    };
    if (options.script == kStdin) return runStream(makeSession, clock);
    if (options.script.empty()) {
        auto session = makeSession();
        const int frames = options.frames >= 0 ? options.frames : 600;
        for (int i = 0; i < frames; ++i)
            session->frame(1.0f / 60.0f);
        std::cout << dumpState(*session).dump() << '\n';
        return 0;
    }
    const auto text = readFile(options.script);
    if (!text) {
        std::cerr << options.script << ": cannot read the script file\n";
        return 2;
    }
    std::vector<ScriptLine> lines;
    try {
        lines = parseScript(*text, options.script);
    } catch (const ScriptError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    ScriptRunner runner(makeSession, options.script, std::cout, std::cerr);
    runner.useClock(clock);
    const int status = runner.run(lines);
    if (options.screenshot.empty()) return status;
    // The picture of where the script stopped, also when it stopped on a failed line.
    const int saved = saveScreenshot(runner.session(), options.screenshot);
    return status != 0 ? status : saved;
}

} // namespace

// A save that fails during play (a full disk, an I/O error) ends the game with its one-line
// message; the progress saved until then stays in the file.
int runApp(int argc, char** argv) try {
    Options options;
    CLI::App cli{"Riffhouse: record songs, win fans, grow your band."};
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    cli.add_flag("--window", options.window,
                 "With --script -: play the commands in the window instead of headless");
    cli.add_option("--script", options.script,
                   "Run a script of commands (implies --headless); - reads them from the "
                   "standard input as they arrive and answers each")
        ->check(CLI::IsMember({kStdin}) | CLI::ExistingFile);
    cli.add_option("--save", options.savePath, "Save file (default: the user's data folder)");
    cli.add_option("--tuning", options.tuningPath, "Tuning file")->capture_default_str();
    cli.add_option("--settings", options.settingsPath,
                   "Settings file: ad service and analytics ids (default: settings.json beside "
                   "the tuning file)");
    cli.add_option("--preferences", options.preferencesPath,
                   "Sound, music and window choices (default for the window: the user's config "
                   "folder; scripts and screenshots keep them in memory)");
    cli.add_option("--seed", options.seed, "Seed of the random numbers")->capture_default_str();
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot,
                   "Render offscreen (--frames, default 90) and save the last frame as PNG; "
                   "with --script, the frame where the script ends");
    cli.add_flag("--skip-tutorial", options.skipTutorial,
                 "Start as every run after the first does: the first-run tutorial is marked done");
    cli.add_flag("--list-controls", options.listControls,
                 "Print every control a player can press with the operation it calls, and exit");
    auto* simulate =
        cli.add_option("--simulate", options.simulate,
                       "Balance simulator: play HOURS of the game headless as a --player model "
                       "and write a pacing report into --report")
            ->check(CLI::Range(0.01, 1000.0));
    cli.add_option("--player", options.player,
                   "Player model of --simulate: active, ads, idle or casual")
        ->needs(simulate);
    cli.add_option("--report", options.report, "Folder for the pacing report of --simulate")
        ->needs(simulate);
    simulate->excludes("--script")->excludes("--screenshot")->excludes("--window");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (options.simulate > 0 && (options.player.empty() || options.report.empty())) {
        std::cerr << "--simulate needs --player and --report\n";
        return 2;
    }
    if (options.window && options.script != kStdin) {
        std::cerr << "--window plays the commands of --script - on screen; give it that too\n";
        return 2;
    }
    if (options.window && options.headless) {
        std::cerr << "--window and --headless exclude each other\n";
        return 2;
    }
    if (!options.screenshot.empty() && (options.window || options.script == kStdin)) {
        std::cerr << "--screenshot saves a picture offscreen, after a script file if one is "
                     "given; not with --window or --script -\n";
        return 2;
    }
    if (!options.script.empty() && !options.window) options.headless = true;

    core::Tuning tuning;
    try {
        tuning = core::loadTuning(options.tuningPath);
    } catch (const core::TuningError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    if (options.listControls) {
        listControls(tuning, options.seed, std::cout);
        return 0;
    }

    game::AdsSettings settings;
    try {
        settings =
            loadSettings(options.settingsPath.empty() ? defaultSettingsPath(options.tuningPath)
                                                      : options.settingsPath);
    } catch (const SettingsError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }

    if (options.simulate > 0) {
        const SimulationOptions simulation{options.simulate, options.player, options.seed,
                                           options.tuningPath, options.report};
        return runSimulation(simulation, tuning, settings, std::cout, std::cerr);
    }

    std::unique_ptr<platform::SqliteSaveStore> store;
    std::filesystem::path savePath;
    try {
        savePath = options.savePath.empty() ? platform::defaultSavePath()
                                            : std::filesystem::path(options.savePath);
        std::string notice;
        store = platform::SqliteSaveStore::open(savePath, &notice);
        if (!notice.empty()) std::cerr << notice << '\n';
    } catch (const platform::SaveStoreError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    const auto analyticsPath = savePath.parent_path() / "analytics.jsonl";
    platform::LocalAnalytics analytics(analyticsPath.string(), wallSeconds);

    // Before any session starts, so the window, the screenshot and a script all begin on the
    // play screen.
    if (options.skipTutorial) store->saveBool(core::save_key::isFirst, false);
    // Only the window reads the user's own file unasked: scripts and screenshots run the same
    // on every computer and leave the player's choices alone.
    const bool onScreen = options.screenshot.empty() && !options.headless;
    PreferencesFile preferences(!options.preferencesPath.empty()
                                    ? std::filesystem::path(options.preferencesPath)
                                : onScreen ? defaultPreferencesPath()
                                           : std::filesystem::path(),
                                std::cerr);
    SessionServices services{*store, analytics, settings};
    services.preferences = &preferences;
    // On screen the clock is the system's; headless it moves with the frames played.
    WallClock clock =
        options.headless ? WallClock::stepped(WallClock::currentMinute()) : WallClock::system();
    services.clock = &clock;
    const auto play = [&] {
        if ((!options.screenshot.empty() && options.script.empty()) || !options.headless) {
            // On screen the player closes each ad; a screenshot runs as headless does.
            services.testAds.playerCloses = options.screenshot.empty();
            const SessionFactory makeSession = [&] {
                return std::make_unique<GameSession>(tuning, services, options.seed);
            };
            if (!options.screenshot.empty())
                return runScreenshot(makeSession, options.screenshot,
                                     options.frames >= 0 ? options.frames : 90);
            if (options.window) {
                LineReader input(0);
                WindowCommands commands{input, std::cout, std::cerr, &clock};
                return runWindow(makeSession, options.frames, preferences, &commands);
            }
            return runWindow(makeSession, options.frames, preferences);
        }
        return runHeadless(options, tuning, services, clock);
    };
    const int status = play();
    // The last saves are written before the game ends; one that fails ends it with its line.
    store->flush();
    return status;
} catch (const platform::SaveStoreError& e) {
    std::cerr << e.what() << '\n';
    return 2;
}

} // namespace app
