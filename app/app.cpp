#include "app/app.hpp"

#include "app/command_line.hpp"
#include "app/content_dir.hpp"
#include "app/control_list.hpp"
#include "app/play_modes.hpp"
#include "app/program_services.hpp"
#include "app/script.hpp"
#include "app/settings_loader.hpp"
#include "app/simulator/simulation.hpp"
#include "app/start_refusal.hpp"
#include "app/system_language.hpp"
#include "core/tuning_loader.hpp"
#include "platform/gettext/gettext_catalog.hpp"
#include "platform/input_file.hpp"
#include "platform/output_file.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"

#include <csignal>
#include <iostream>

namespace app {
namespace {

// The scenario scripts are a few KB; a script file far larger is not one.
constexpr std::size_t kMostScriptBytes = 1 << 20;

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

} // namespace

// A save that fails during play (a full disk, an I/O error) ends the game with its one-line
// message; the progress saved until then stays in the file.
int runApp(int argc, char** argv) try {
    // A reader that goes away shows as a failed write, which ends the commands as their end
    // would and lets the saves be written; the signal ended the process without them.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    if (const auto status = parseCommandLine(argc, argv, options)) return *status;
    platform::GettextCatalog catalogue(localeDir());
    if (!options.language.empty() && !knownLanguage(options.language, catalogue)) return 2;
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
        const SimulationOptions simulation{options.simulate,    options.player, options.seed,
                                           options.tuningPath,  options.report, options.savePath,
                                           options.frameSeconds};
        return runSimulation(simulation, tuning, settings, std::cout, std::cerr);
    }

    ProgramServices program;
    if (const auto status = setUpServices(options, playersWindow, program)) return *status;
    SessionServices services = program.forSessions(settings);
    // Asked before the catalogue is first used: on glibc that sets LANGUAGE.
    const std::vector<std::string> languages = catalogue.languages();
    services.systemLanguage = onScreen(options) ? systemLanguage(languages) : "en";
    services.language = options.language;
    services.catalog = &catalogue;
    int status = 0;
    try {
        status = playMode({options, tuning, lines, services, program});
    } catch (const platform::OutputFileError& e) {
        // The recording could not be written on: the play so far is saved all the same.
        std::cerr << "riffhouse: " << e.what() << '\n';
        status = 2;
    }
    // The last saves are written before the game ends; one that fails ends it with its line.
    program.store->flush();
    return status;
} catch (const platform::SaveStoreError& e) {
    std::cerr << e.what() << '\n';
    return 2;
}

} // namespace app
