#pragma once
// The program's command line: its options, and the refusal of those that do not go together.

#include "app/picture_size.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Catalog;
}

namespace app {

// `--script -`: commands come from the standard input as they arrive.
inline constexpr const char* kStdin = "-";

// The shipped tuning, in the content folder.
std::string defaultTuningPath();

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
    std::string tuningPath = defaultTuningPath();
    std::string settingsPath;    // empty: settings.json beside the tuning
    std::string preferencesPath; // empty: the user's config folder
    std::uint32_t seed = 1;
    int frames = -1;
    bool listControls = false;
    double simulate = 0;            // hours
    double frameSeconds = 1.0 / 60; // of a simulated frame
    std::string player;
    std::string report;
    bool skipTutorial = false;
    std::string language; // empty: the preferences', else the system's in the window, else English
};

// Fills `options` from the command line (a script implies --headless unless --window is given).
// An exit status when the program ends here: the help (0), or options that are unknown, out of
// range, do not go together or name an output that cannot be written (2, said on stderr).
std::optional<int> parseCommandLine(int argc, char** argv, Options& options);

// "en" or a language with a catalogue; else says which there are.
bool knownLanguage(const std::string& code, const platform::Catalog& catalogue);

// The game is shown (not headless, no screenshot): only then are the user's own preferences
// and language read unasked, so that scripts and screenshots run the same on every computer.
bool onScreen(const Options& options);

// "WIDTHxHEIGHT", even numbers from 16 to 4096 (H.264 takes even sizes only).
std::optional<PictureSize> parseSize(const std::string& text);

} // namespace app
