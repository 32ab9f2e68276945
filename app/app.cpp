#include "app/app.hpp"

#include "app/content_dir.hpp"
#include "app/control_list.hpp"
#include "app/dump.hpp"
#include "app/film/film_camera.hpp"
#include "app/film/session_recorder.hpp"
#include "app/film/video_film.hpp"
#include "app/frame_clock.hpp"
#include "app/game_session.hpp"
#include "app/line_reader.hpp"
#include "app/preferences_file.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "app/settings_loader.hpp"
#include "app/simulator/simulation.hpp"
#include "app/start_refusal.hpp"
#include "app/system_language.hpp"
#include "app/wall_clock.hpp"
#include "app/window_frontend.hpp"
#include "core/save_keys.hpp"
#include "core/tuning_loader.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "platform/gettext/gettext_catalog.hpp"
#include "platform/input_file.hpp"
#include "platform/output_file.hpp"
#include "platform/printable.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace app {
namespace {

// `--script -`: commands come from the standard input as they arrive.
constexpr const char* kStdin = "-";
// The save store keeps a game of this name in memory.
constexpr const char* kInMemorySave = ":memory:";

struct Options {
    bool headless = false;
    bool window = false; // a script's commands on screen
    std::string screenshot;
    std::string video;
    int fps = 30;
    std::string size; // WIDTHxHEIGHT of --screenshot and --video
    std::string record;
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
    std::string language; // empty: the preferences', else the system's in the window, else English
};

// "en" or a language with a catalogue; else says which there are.
bool knownLanguage(const std::string& code, const platform::Catalog& catalogue) {
    std::string known = "en";
    for (const std::string& c : catalogue.languages()) {
        if (c == code) return true;
        known += ", " + c;
    }
    if (code == "en") return true;
    std::cerr << "--language: there is no catalogue for \""
              << platform::printable(code, platform::kQuotedCharacters) << "\" (there are " << known
              << ")\n";
    return false;
}

// The scenario scripts are a few KB; a script file far larger is not one.
constexpr std::size_t kMostScriptBytes = 1 << 20;

double wallSeconds() {
    using clock = std::chrono::steady_clock;
    static const auto origin = clock::now();
    return std::chrono::duration<double>(clock::now() - origin).count();
}

// Commands from the standard input, each answered before the next is read.
int runStream(const ScriptRunner::SessionFactory& makeSession, WallClock& clock) {
    ScriptRunner runner(makeSession, "-", std::cout, std::cerr);
    runner.useClock(clock);
    LineReader input(0, kLongestScriptLine);
    while (const auto line = input.next(-1)) {
        const bool goOn = runner.feed(*line);
        runner.finish();
        if (!goOn || runner.answersLost()) break;
    }
    return runner.streamStatus();
}

// A script file, read and checked whole before anything runs; nothing when it is refused
// (said on stderr).
std::optional<std::vector<ScriptLine>> loadScript(const std::string& path) {
    try {
        return parseScript(platform::readInputFile(path, kMostScriptBytes, "script file"), path);
    } catch (const platform::InputFileError& e) {
        std::cerr << e.what() << '\n';
        return std::nullopt;
    } catch (const ScriptError& e) {
        std::cerr << e.what() << '\n';
        return std::nullopt;
    }
}

// "WIDTHxHEIGHT", even numbers from 16 to 4096 (H.264 takes even sizes only).
std::optional<PictureSize> parseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return {};
    if (w < 16 || h < 16 || w > 4096 || h > 4096 || w % 2 != 0 || h % 2 != 0) return {};
    return PictureSize{w, h};
}

int runHeadless(const Options& options, const core::Tuning& tuning, SessionServices services,
                const std::vector<ScriptLine>& lines, WallClock& clock) {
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
    ScriptRunner runner(makeSession, options.script, std::cout, std::cerr);
    runner.useClock(clock);
    if (options.video.empty() && options.screenshot.empty()) return runner.run(lines);
    try {
        if (!options.video.empty()) {
            VideoOptions video{options.video, options.fps, {1080, 1920}, isatty(2) != 0};
            if (!options.size.empty()) video.size = *parseSize(options.size);
            return filmVideo(runner, lines, video, std::cerr);
        }
        PictureSize size;
        if (!options.size.empty()) size = *parseSize(options.size);
        // The picture of where the script stopped, also when it stopped on a failed line.
        return screenshotScript(runner, lines, options.screenshot, size);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

// Scripts, pictures and films play on a new game of their own unless --save names one: the
// player's progress is neither used nor changed by them. Only the game played in the window
// opens the player's save unasked.
class FreshSave {
public:
    FreshSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "riffhouse-game-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
    }
    ~FreshSave() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;
    // Empty when no temporary folder could be made.
    std::filesystem::path path() const { return folder_.empty() ? folder_ : folder_ / "save.db"; }

private:
    std::filesystem::path folder_;
};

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

// Where the program is to write a picture, a film or a recording must be a plain file or
// nothing yet, in a folder that exists: told before the first frame, not after the play.
bool outputPathsUsable(const Options& options) {
    for (const std::string* path : {&options.screenshot, &options.video, &options.record}) {
        if (path->empty()) continue;
        try {
            platform::checkOutputPath(*path);
        } catch (const platform::OutputFileError& e) {
            std::cerr << "riffhouse: " << e.what() << '\n';
            return false;
        }
    }
    return true;
}

// Analytics go beside the save itself (a link's target), and nowhere for a game kept in memory.
std::filesystem::path analyticsFile(const std::filesystem::path& save) {
    if (save == kInMemorySave) return {};
    std::error_code unresolved;
    const std::filesystem::path real = std::filesystem::weakly_canonical(save, unresolved);
    return (unresolved ? save : real).parent_path() / "analytics.jsonl";
}

} // namespace

// A save that fails during play (a full disk, an I/O error) ends the game with its one-line
// message; the progress saved until then stays in the file.
int runApp(int argc, char** argv) try {
    // A reader that goes away shows as a failed write, which ends the commands as their end
    // would and lets the saves be written; the signal ended the process without them.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    CLI::App cli{"Riffhouse: record songs, win fans, grow your band."};
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    cli.add_flag("--window", options.window,
                 "With --script: play it in the window instead of headless (a file plays "
                 "while you watch, then you play on)");
    cli.add_option("--script", options.script,
                   "Run a script of commands (implies --headless); - reads them from the "
                   "standard input as they arrive and answers each")
        ->check(CLI::IsMember({kStdin}) | CLI::ExistingFile);
    cli.add_option("--save", options.savePath,
                   "Save file (default: the user's data folder for the game in the window; "
                   "scripts, screenshots and films play a new game in a temporary one; with "
                   "--simulate a new file the simulated game is kept in)");
    cli.add_option("--tuning", options.tuningPath, "Tuning file")->capture_default_str();
    cli.add_option("--settings", options.settingsPath,
                   "Settings file: ad service and analytics ids (default: settings.json beside "
                   "the tuning file)");
    cli.add_option("--preferences", options.preferencesPath,
                   "Sound, music and window choices (default for the window: the user's config "
                   "folder; scripts and screenshots keep them in memory)");
    cli.add_option("--language", options.language,
                   "Language of the texts: en or a catalogue's code (default for the window: the "
                   "settings' choice, else the system's; scripts and screenshots: en)");
    cli.add_option("--seed", options.seed, "Seed of the random numbers")->capture_default_str();
    cli.add_option("--frames", options.frames, "Stop after this many frames")
        ->check(CLI::Range(0LL, kMostScriptFrames));
    cli.add_option("--screenshot", options.screenshot,
                   "Render offscreen (--frames, default 90) and save the last frame as PNG; "
                   "with --script, the frame where the script ends");
    cli.add_option("--video", options.video,
                   "Film --script offscreen into an MP4 (H.264 pictures, AAC sound); it plays on "
                   "a new game unless --save is given");
    cli.add_option("--fps", options.fps, "Frames a second of --video")
        ->check(CLI::Range(1, 120))
        ->capture_default_str();
    cli.add_option("--size", options.size,
                   "WIDTHxHEIGHT of --video (default 1080x1920) or --screenshot (540x960)");
    cli.add_option("--record", options.record,
                   "While you play in the window, write what you do as a script that replays "
                   "the session");
    cli.add_flag("--skip-tutorial", options.skipTutorial,
                 "Start as every run after the first does: the first-run tutorial is marked done");
    cli.add_flag("--list-controls", options.listControls,
                 "Print every control a player can press with the operation it calls, and exit");
    auto* simulate =
        cli.add_option("--simulate", options.simulate,
                       "Balance simulator: play HOURS of the game headless as a --player model "
                       "and write a pacing report into --report")
            ->check(CLI::Range(0.01, 1000.0))
            // A range lets "nan" through, every comparison with it being false.
            ->check(CLI::Validator(
                [](const std::string& text) {
                    return std::isfinite(std::strtod(text.c_str(), nullptr))
                               ? std::string()
                               : "Value " + text + " is not a number of hours";
                },
                "FINITE"));
    cli.add_option("--player", options.player,
                   "Player model of --simulate: active, ads, idle, casual, saver or typical")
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
    if (options.window && options.script.empty()) {
        std::cerr << "--window plays a --script on screen (a file, or - for commands as they "
                     "arrive); give it one\n";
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
    if (!options.video.empty() && (options.script.empty() || options.script == kStdin ||
                                   options.window || !options.screenshot.empty())) {
        std::cerr << "--video films a --script file offscreen; not with --window, --screenshot "
                     "or --script -\n";
        return 2;
    }
    if (options.fps != 30 && options.video.empty()) {
        std::cerr << "--fps is the frame rate of --video; give it that too\n";
        return 2;
    }
    if (!options.size.empty() && (options.video.empty() && options.screenshot.empty())) {
        std::cerr << "--size is the picture size of --video or --screenshot\n";
        return 2;
    }
    if (!options.size.empty() && !parseSize(options.size)) {
        std::cerr << "--size takes WIDTHxHEIGHT in even numbers from 16 to 4096, got \""
                  << platform::printable(options.size, platform::kQuotedCharacters) << "\"\n";
        return 2;
    }
    if (!options.record.empty() && (!options.script.empty() || options.headless ||
                                    !options.screenshot.empty() || options.listControls)) {
        std::cerr << "--record writes down what you play in the window; not with --script, "
                     "--headless or --screenshot\n";
        return 2;
    }
    if (!outputPathsUsable(options)) return 2;
    platform::GettextCatalog catalogue(localeDir());
    if (!options.language.empty() && !knownLanguage(options.language, catalogue)) return 2;
    if (!options.script.empty() && !options.window) options.headless = true;
    // The player's own game in the window: what stops it is said in a box as well.
    const bool playersWindow = !options.headless && options.screenshot.empty() &&
                               options.script.empty() && options.simulate == 0 &&
                               !options.listControls;
    // A script file is read and checked whole before anything else happens.
    std::vector<ScriptLine> lines;
    if (!options.script.empty() && options.script != kStdin) {
        auto loaded = loadScript(options.script);
        if (!loaded) return 2;
        lines = std::move(*loaded);
    }

    core::Tuning tuning;
    try {
        tuning = core::loadTuning(options.tuningPath);
    } catch (const core::TuningError& e) {
        return refuseStart(e.what(), playersWindow, std::cerr);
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
        // Whoever passed a tuning from elsewhere may not know that settings are read beside it.
        return refuseStart(
            std::string(e.what()) +
                (options.settingsPath.empty()
                     ? " (settings are read from beside the tuning; --settings names others)"
                     : ""),
            playersWindow, std::cerr);
    }

    if (options.simulate > 0) {
        const SimulationOptions simulation{options.simulate,   options.player, options.seed,
                                           options.tuningPath, options.report, options.savePath};
        return runSimulation(simulation, tuning, settings, std::cout, std::cerr);
    }

    std::optional<FreshSave> ownSave; // outlives the store that writes into it
    std::unique_ptr<platform::SqliteSaveStore> store;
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
        store = platform::SqliteSaveStore::open(savePath, &notice);
        if (!notice.empty()) std::cerr << notice << '\n';
    } catch (const platform::SaveStoreError& e) {
        return refuseStart(e.what(), playersWindow, std::cerr);
    } catch (const platform::OutputFileError& e) {
        return refuseStart(std::string("riffhouse: cannot keep the save beside the recording: ") +
                               e.what(),
                           playersWindow, std::cerr);
    }
    platform::LocalAnalytics analytics(analyticsFile(savePath), wallSeconds);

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
    // Asked before the catalogue is first used: on glibc that sets LANGUAGE.
    const std::vector<std::string> languages = catalogue.languages();
    services.systemLanguage = onScreen ? systemLanguage(languages) : "en";
    services.language = options.language;
    services.catalog = &catalogue;
    // On screen the clock is the system's; headless it moves with the frames played, and so
    // it does for a recorded session, whose replay then sees the same times.
    WallClock clock = options.headless || !options.record.empty()
                          ? WallClock::stepped(WallClock::currentMinute())
                          : WallClock::system();
    services.clock = &clock;
    std::unique_ptr<SessionRecorder> recorder;
    if (!options.record.empty()) {
        RecordedStart start;
        start.seed = options.seed;
        start.skipTutorial = options.skipTutorial;
        if (options.tuningPath != (contentDir() / "tuning.json").string())
            start.tuning = options.tuningPath;
        start.settings = options.settingsPath;
        start.savedCopy = savedCopy;
        start.clock = clock.now();
        try {
            recorder = std::make_unique<SessionRecorder>(options.record, start, FrameClock::kStep);
        } catch (const platform::OutputFileError& e) {
            std::cerr << "riffhouse: " << e.what() << '\n';
            return 2;
        }
    }
    const auto play = [&] {
        if ((!options.screenshot.empty() && options.script.empty()) || !options.headless) {
            // On screen the player closes each ad; a screenshot, and a script file until it
            // ends, run as headless does.
            services.testAds.playerCloses = options.screenshot.empty() && lines.empty();
            const SessionFactory makeSession = [&] {
                return std::make_unique<GameSession>(tuning, services, options.seed);
            };
            if (!options.screenshot.empty())
                return runScreenshot(makeSession, options.screenshot,
                                     options.frames >= 0 ? options.frames : 90);
            if (options.window && options.script == kStdin) {
                LineReader input(0, kLongestScriptLine);
                WindowCommands commands{input, std::cout, std::cerr};
                return runWindow(makeSession, options.frames, preferences,
                                 {.commands = &commands, .clock = &clock});
            }
            if (options.window) {
                WindowScript script{lines, options.script, std::cout, std::cerr};
                return runWindow(makeSession, options.frames, preferences,
                                 {.script = &script, .clock = &clock});
            }
            return runWindow(makeSession, options.frames, preferences,
                             {.clock = &clock, .recorder = recorder.get(), .dumpOut = &std::cout});
        }
        return runHeadless(options, tuning, services, lines, clock);
    };
    int status = 0;
    try {
        status = play();
    } catch (const platform::OutputFileError& e) {
        // The recording could not be written on: the play so far is saved all the same.
        std::cerr << "riffhouse: " << e.what() << '\n';
        status = 2;
    }
    // The last saves are written before the game ends; one that fails ends it with its line.
    store->flush();
    return status;
} catch (const platform::SaveStoreError& e) {
    std::cerr << e.what() << '\n';
    return 2;
}

} // namespace app
