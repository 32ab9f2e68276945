/*
 * Turns preferences into JSON and back, and keeps them in a file that is replaced whole on each
 * change. parsePreferences checks the text in a fixed order (syntax, one object at the root,
 * depth, doubled keys, then the known keys), and the first problem throws a PreferencesError with
 * its line and column. PreferencesFile reads through it once, at construction, and saves through
 * formatPreferences on each set. An empty path_ is the switch for not saving: the preferences then
 * live in memory only.
 */
#include "app/preferences_file.hpp"

#include "core/enums.hpp"
#include "platform/catalog.hpp"
#include "platform/engine.hpp"
#include "platform/input_file.hpp"
#include "platform/json/json_positions.hpp"
#include "platform/output_file.hpp"
#include "platform/printable.hpp"

#include <cstdlib>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

namespace app {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// Far beyond any display, small enough that a hostile size cannot ask for a huge window.
constexpr int kLargestSide = 16384;
// A few switches and a size; a file far larger is not preferences.
constexpr std::size_t kMostBytes = 64 * 1024;

// Holds the parsed tree for the values and an index of the same text for their positions, since
// the tree does not tell where a key stood. The name and the tree are only referred to, so both
// must outlive the reader.
class Reader {
public:
    Reader(std::string_view text, const std::string& name, const Json& root)
        : positions_(text), name_(name), root_(root) {}

    [[noreturn]] void fail(const Pointer& at, const std::string& what) const {
        const platform::TextPosition p = positions_.value(at);
        throw PreferencesError(fmt::format("{}:{}:{}: {}", name_, p.line, p.column, what));
    }

    // A missing key leaves the target as it was, so its default holds; `word` and `side` do the
    // same. A key that is there with the wrong type is an error, and null counts as a wrong type.
    void flag(const char* key, bool& target) const {
        if (!root_.contains(key)) return;
        const Json& v = root_.at(key);
        if (!v.is_boolean())
            fail(Pointer("/" + std::string(key)), fmt::format("\"{}\" must be true or false", key));
        target = v.get<bool>();
    }

    // A word from a set the program knows; `must` says which, after "KEY must be".
    template <typename Known>
    void word(const char* key, Known known, const char* must, std::string& target) const {
        if (!root_.contains(key)) return;
        const Json& v = root_.at(key);
        if (!v.is_string() || !known(v.get<std::string>()))
            fail(Pointer("/" + std::string(key)), fmt::format("\"{}\" must be {}", key, must));
        target = v.get<std::string>();
    }

    void side(const Json& window, const char* key, int& target) const {
        if (!window.contains(key)) return;
        const Json& v = window.at(key);
        const Pointer at("/window/" + std::string(key));
        if (!v.is_number_integer())
            fail(at, fmt::format("\"window.{}\" must be a whole number of pixels", key));
        // A number beyond long long wraps to a negative one, 18446744073709551615 to -1, so the
        // range check refuses it as well.
        const auto pixels = v.get<long long>();
        if (pixels < 1 || pixels > kLargestSide)
            fail(at, fmt::format("\"window.{}\" must lie between 1 and {}", key, kLargestSide));
        target = static_cast<int>(pixels);
    }

    // Past this depth the positions are not indexed: a later key could be neither placed nor
    // checked for a twin.
    void refuseTooDeep() const {
        const auto& tooDeep = positions_.tooDeep();
        if (!tooDeep) return;
        throw PreferencesError(fmt::format("{}:{}:{}: nested deeper than {} levels", name_,
                                           tooDeep->line, tooDeep->column,
                                           platform::JsonPositions::kDefaultMaxDepth));
    }

    void refuseDuplicates() const {
        const auto& duplicate = positions_.firstDuplicate();
        if (!duplicate) return;
        const platform::TextPosition p = positions_.key(*duplicate);
        throw PreferencesError(
            fmt::format("{}:{}:{}: key \"{}\" appears twice", name_, p.line, p.column,
                        platform::printable(duplicate->back(), platform::kQuotedCharacters)));
    }

private:
    platform::JsonPositions positions_;
    const std::string& name_;
    const Json& root_;
};

std::string timestamp() {
    return fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::time(nullptr)));
}

} // namespace

platform::Preferences parsePreferences(std::string_view text, const std::string& nameForErrors) {
    // Comes ahead of Json::parse, which would throw an exception of its own type that
    // PreferencesFile does not catch.
    if (const auto syntax = platform::findJsonSyntaxError(text, true)) {
        const platform::TextPosition p = platform::positionAt(text, syntax->offset);
        throw PreferencesError(
            fmt::format("{}:{}:{}: {}", nameForErrors, p.line, p.column, syntax->what));
    }
    const Json root = Json::parse(text);
    const Reader read(text, nameForErrors, root);
    // Without this a file holding `[1]` would pass as all defaults, because `contains` finds no
    // key in an array.
    if (!root.is_object()) read.fail(Pointer(), "the preferences must be one JSON object");
    read.refuseTooDeep();
    // As the tuning and the settings: which of two values was meant cannot be told.
    read.refuseDuplicates();
    platform::Preferences prefs;
    read.flag("sound", prefs.sound);
    read.flag("music", prefs.music);
    read.flag("fullscreen", prefs.fullscreen);
    read.flag("reduceMotion", prefs.reduceMotion);
    read.word(
        "numbers", [](const std::string& w) { return core::numberStyleNamed(w).has_value(); },
        "\"thousands\", \"short\" or \"scientific\"", prefs.numbers);
    read.word(
        "language", [](const std::string& w) { return platform::isLanguageCode(w); },
        "a language code such as \"de\" or \"pt_BR\"", prefs.language);
    read.word(
        "textSize", [](const std::string& w) { return engine::textScaleNamed(w).has_value(); },
        "\"normal\" or \"large\"", prefs.textSize);
    if (root.contains("window")) {
        const Json& window = root.at("window");
        if (!window.is_object())
            read.fail(Pointer("/window"), "\"window\" must be an object with width and height");
        read.side(window, "width", prefs.windowWidth);
        read.side(window, "height", prefs.windowHeight);
        // A side that was read is at least 1, so 0 means its key was missing; this needs both
        // sides to start at 0. {"width": 540} alone is refused, while an empty object passes and
        // leaves the size unset.
        if ((prefs.windowWidth == 0) != (prefs.windowHeight == 0))
            read.fail(Pointer("/window"), "\"window\" needs both width and height");
    }
    return prefs;
}

// Leaves out an empty language and an unset window size instead of writing them: a side of 0 would
// fail the range check when the file is next read.
std::string formatPreferences(const platform::Preferences& prefs) {
    Json out{{"sound", prefs.sound},           {"music", prefs.music},
             {"fullscreen", prefs.fullscreen}, {"numbers", prefs.numbers},
             {"textSize", prefs.textSize},     {"reduceMotion", prefs.reduceMotion}};
    if (!prefs.language.empty()) out["language"] = prefs.language;
    if (prefs.windowWidth > 0 && prefs.windowHeight > 0)
        out["window"] = {{"width", prefs.windowWidth}, {"height", prefs.windowHeight}};
    return out.dump(2) + "\n";
}

fs::path defaultPreferencesPath() {
    const fs::path inConfig = fs::path("riffhouse") / "preferences.json";
    // A relative XDG_CONFIG_HOME counts as unset, since the file's place would otherwise change
    // with the working folder.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / inConfig;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config" / inConfig;
    return {};
}

// Settles whether later saves may touch the file. path_ stays set when the file is missing, was
// read or was moved aside, and is cleared when it could not be read or could not be moved.
PreferencesFile::PreferencesFile(fs::path path, std::ostream& log)
    : path_(std::move(path)), log_(log) {
    if (path_.empty()) return;
    std::error_code error;
    if (!fs::exists(path_, error)) return;
    std::string text;
    try {
        text = platform::readInputFile(path_.string(), kMostBytes, "preferences file");
    } catch (const platform::InputFileError& e) {
        // A folder, or something far too large to be ours: left as it is, never written over.
        log_ << "riffhouse: " << e.what() << "; the preferences start anew and are not saved\n";
        path_.clear();
        return;
    }
    try {
        value_ = parsePreferences(text, path_.string());
    } catch (const PreferencesError& e) {
        fs::path kept = path_.string() + ".damaged-" + timestamp();
        // Two damaged files within one second would get the same name, and a rename can replace a
        // file that is there, so numbers from 2 up are tried until a name is free.
        for (int n = 2; fs::exists(kept, error); ++n)
            kept = fmt::format("{}.damaged-{}-{}", path_.string(), timestamp(), n);
        fs::rename(path_, kept, error);
        log_ << "riffhouse: " << e.what() << "; the preferences start anew"
             << (error ? " (the file could not be moved aside and is left as it is)"
                       : " and the file is kept as " + kept.string())
             << '\n';
        if (error) path_.clear(); // never overwrite what could not be kept
    }
}

// The new value holds for get() at once, whether or not it reaches the disk. The text is written
// under a second name and then renamed over the old file, so a save that fails halfway leaves the
// old preferences whole.
void PreferencesFile::set(const platform::Preferences& preferences) {
    value_ = preferences;
    if (path_.empty()) return;
    std::error_code error;
    // A bare file name lies in the working folder, which is there.
    if (!path_.parent_path().empty()) fs::create_directories(path_.parent_path(), error);
    const fs::path temporary = path_.string() + ".new";
    std::string why;
    try {
        platform::writeWholeFile(temporary, formatPreferences(value_));
        // The rename sets or clears `error` itself, so a failure to create the folders is not read
        // from it; the write that then fails tells of it.
        fs::rename(temporary, path_, error);
        if (error) why = error.message();
    } catch (const platform::OutputFileError& e) {
        why = e.why();
    }
    if (why.empty()) return;
    fs::remove(temporary, error);
    if (!toldFailure_)
        log_ << "riffhouse: cannot save the preferences to " << path_.string() << ": " << why
             << '\n';
    // Not set back after a save that works, so the log gets one such line for the life of this
    // object.
    toldFailure_ = true;
}

} // namespace app
