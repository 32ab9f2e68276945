/*
 * Turns argv into Options in two stages: CLI11 fills and checks the fields one by one, then a
 * chain of tests refuses combinations that do not fit, the first that applies ending with status 2
 * and a message on stderr. Output paths are tested last, and only then does a script imply
 * headless. runApp calls knownLanguage and onScreen afterwards on the filled Options, the language
 * being checked there because that needs the catalogue.
 */
#include "app/command_line.hpp"

#include "app/content_dir.hpp"
#include "app/script.hpp"
#include "platform/catalog.hpp"
#include "platform/output_file.hpp"
#include "platform/printable.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace app {
namespace {

// Where the program is to write a picture, a film or a recording must be a plain file or
// nothing yet, in a folder that exists: told before the first frame, not after the play.
bool outputPathsUsable(const Options& options) {
    for (const std::string* path : {&options.screenshot, &options.video, &options.record}) {
        // An empty path means the option was not given. The first unusable path ends the loop, so
        // one message is printed even if several are bad.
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

// A range lets "nan" through, every comparison with it being false.
CLI::Validator finiteNumberOf(const std::string& unit) {
    // CLI11 takes an empty string from a validator as acceptance and any other as the error
    // message. Text without a number makes strtod return 0, which passes here; refusing it is left
    // to the range check and the conversion to double.
    return CLI::Validator(
        [unit](const std::string& text) {
            return std::isfinite(std::strtod(text.c_str(), nullptr))
                       ? std::string()
                       : "Value " + text + " is not a number of " + unit;
        },
        "FINITE");
}

} // namespace

bool knownLanguage(const std::string& code, const platform::Catalog& catalogue) {
    // The list for the message grows while the search runs: with catalogues de and fr it ends as
    // "en, de, fr".
    std::string known = "en";
    for (const std::string& c : catalogue.languages()) {
        if (c == code) return true;
        known += ", " + c;
    }
    // English needs no catalogue, so it is accepted even when none was found.
    if (code == "en") return true;
    std::cerr << "--language: there is no catalogue for \""
              << platform::printable(code, platform::kQuotedCharacters) << "\" (there are " << known
              << ")\n";
    return false;
}

// Valid only after parseCommandLine, which sets headless for a script without --window. That
// covers --video too: it is refused without a script or with --window, so a film is headless by
// the time this is asked.
bool onScreen(const Options& options) {
    return options.screenshot.empty() && !options.headless;
}

// Runs as the default initialiser of Options::tuningPath, so the content folder is looked up
// whenever an Options is made, even if --tuning then replaces the path.
std::string defaultTuningPath() {
    return (contentDir() / "tuning.json").string();
}

// "WIDTHxHEIGHT", even numbers from 16 to 4096 (H.264 takes even sizes only).
std::optional<PictureSize> parseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "540x960" fills three fields,
    // "540x960p" four and "540x" two, so only exactly three will do.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x') return {};
    // A minus sign gets through the scan and is refused by the lower bound; 540x961 fails for its
    // odd height.
    if (w < 16 || h < 16 || w > 4096 || h > 4096 || w % 2 != 0 || h % 2 != 0) return {};
    return PictureSize{w, h};
}

// Expects a freshly made Options: the fields are bound by reference and keep their defaults when
// an option is left out, and the tests after parsing read those defaults (empty, 0, 30) as "not
// given".
std::optional<int> parseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"Riffhouse: record songs, win fans, grow your band."};
    cli.add_flag("--headless", options.headless, "Run without window or sound");
    cli.add_flag("--window", options.window,
                 "With --script: play it in the window instead of headless (a file plays "
                 "while you watch, then you play on)");
    // Joining the two checks with | lets "-" through although it names no file; other values must
    // be existing files.
    cli.add_option("--script", options.script,
                   "Run a script of commands (implies --headless); - reads them from the "
                   "standard input as they arrive and answers each")
        ->check(CLI::IsMember({kStdin}) | CLI::ExistingFile);
    cli.add_option("--save", options.savePath,
                   "Save file (default: the user's data folder for the game in the window; "
                   "scripts, screenshots and films play a new game in a temporary one; with "
                   "--simulate a new file the simulated game is kept in)");
    // capture_default_str copies the field's present value into the help, so it has to run before
    // parsing, while the field still holds the default.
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
    // The range refuses negative numbers, so a field still at -1 after parsing means that no count
    // was given.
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
                   "WIDTHxHEIGHT of --video (default 1080x1920) or of a --screenshot with --script "
                   "(540x960)");
    cli.add_option("--record", options.record,
                   "While you play in the window, write what you do as a script that replays "
                   "the session");
    cli.add_flag("--skip-tutorial", options.skipTutorial,
                 "Start as every run after the first does: the first-run tutorial is marked done");
    cli.add_flag("--list-controls", options.listControls,
                 "Print every control a player can press with the operation it calls, and exit");
    // The pointer is kept for needs() below, by which CLI11 refuses --player, --report and
    // --frame-seconds without --simulate. The reverse, that --simulate needs a player and a
    // report, is tested after parsing.
    auto* simulate =
        cli.add_option("--simulate", options.simulate,
                       "Balance simulator: play HOURS of the game headless as a --player model "
                       "and write a pacing report into --report")
            ->check(CLI::Range(0.01, 20000.0))
            ->check(finiteNumberOf("hours"));
    cli.add_option("--player", options.player,
                   "Player model of --simulate: active, ads, idle, casual, saver or typical")
        ->needs(simulate);
    cli.add_option("--report", options.report, "Folder for the pacing report of --simulate")
        ->needs(simulate);
    cli.add_option("--frame-seconds", options.frameSeconds,
                   "Game time of each frame --simulate plays (default 1/60: 60 frames a second; "
                   "0.1 plays a sixth of the frames, a long run about 3 times faster, as a slow "
                   "device would)")
        ->check(CLI::Range(0.001, 0.25))
        ->check(finiteNumberOf("seconds"))
        ->needs(simulate);
    // The names are looked up among the options added so far, so this has to come after --script,
    // --screenshot and --window are added.
    simulate->excludes("--script")->excludes("--screenshot")->excludes("--window");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError as well, with exit code 0. exit() prints the help
        // or the error, and the library's various error codes all become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // The smallest value allowed is 0.01 hours, so 0 can only mean that --simulate was not given.
    if (options.simulate > 0 && (options.player.empty() || options.report.empty())) {
        std::cerr << "--simulate needs --player and --report\n";
        return 2;
    }
    if (options.window && options.script.empty()) {
        std::cerr << "--window plays a --script on screen (a file, or - for commands as they "
                     "arrive); give it one\n";
        return 2;
    }
    // Sees only a --headless that was typed, since the one a script implies is set at the end.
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
    // 30 is the default and also the mark of "not given": --fps 30 without --video passes
    // unnoticed, --fps 60 is refused.
    if (options.fps != 30 && options.video.empty()) {
        std::cerr << "--fps is the frame rate of --video; give it that too\n";
        return 2;
    }
    // Past this test a size comes with a video or a screenshot. A video without a script was
    // refused above, so the next test is left with the lone screenshot.
    if (!options.size.empty() && (options.video.empty() && options.screenshot.empty())) {
        std::cerr << "--size is the picture size of --video or --screenshot\n";
        return 2;
    }
    // The game's own screenshot is drawn at the canvas' size: a --size there would be ignored.
    if (!options.size.empty() && options.script.empty()) {
        std::cerr << "--size sets the picture of --video or of a --screenshot of a --script; a "
                     "--screenshot alone is 540x960\n";
        return 2;
    }
    // Only the form is tested: the parsed result is dropped and Options keeps the text.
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
    // Comes after the other tests, so options that do not go together are refused before any
    // output path is looked at.
    if (!outputPathsUsable(options)) return 2;
    // From here on headless alone tells that a script runs unseen; onScreen relies on it and does
    // not look at the script.
    if (!options.script.empty() && !options.window) options.headless = true;
    return std::nullopt;
}

} // namespace app
