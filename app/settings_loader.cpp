/*
 * Turns settings text into the ids the ads and analytics need, or stops at the first problem with
 * a SettingsError. A table of fields drives the work: a row ties a JSON key to a string member, a
 * shape test and the words that describe the shape. loadSettings reads the file and hands its text
 * to parseSettings, which checks syntax, then structure, then key names, then values. Later stages
 * rely on the earlier ones, so the order matters.
 */
#include "app/settings_loader.hpp"

#include "platform/input_file.hpp"
#include "platform/json/json_positions.hpp"
#include "platform/printable.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>

namespace app {
namespace {

using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// Five ids of a few dozen characters; a file far larger is not settings.
constexpr std::size_t kMostBytes = 64 * 1024;

bool isHex(char c, bool lowerOnly) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (!lowerOnly && c >= 'A' && c <= 'F');
}

// isalnum is undefined for negative values other than EOF, so the characters are taken as unsigned
// char.
bool isSdkKey(const std::string& v) {
    return v.size() == 86 && std::all_of(v.begin(), v.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

bool isAdUnitId(const std::string& v) {
    return v.size() == 16 && std::all_of(v.begin(), v.end(), [](char c) { return isHex(c, true); });
}

// A valid key has 32 digits and 4 dashes, hence 36. The dashes sit at 8, at 8 + 1 + 4 = 13, then
// at 18 and 23. Digits of either case pass here, unlike in an ad unit id.
bool isApiKey(const std::string& v) {
    static constexpr std::array<std::size_t, 4> kDashes{8, 13, 18, 23};
    if (v.size() != 36) return false;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const bool dash = std::find(kDashes.begin(), kDashes.end(), i) != kDashes.end();
        if (dash ? v[i] != '-' : !isHex(v[i], false)) return false;
    }
    return true;
}

struct Field {
    const char* key;
    std::string game::AdsSettings::*target;
    std::function<bool(const std::string&)> valid;
    const char* shape;
};

// Built once, at the first call. The order of the rows decides which missing or misshapen key is
// reported first. The array size must match the rows, since a spare slot would hold a null key;
// the unknown-key message spells the keys out by hand and has to follow any change here.
const std::array<Field, 5>& fields() {
    static const std::array<Field, 5> all{{
        {"sdkKey", &game::AdsSettings::sdkKey, isSdkKey,
         "an SDK key: 86 characters of letters, digits, '-' and '_'"},
        {"interstitialAdUnitId", &game::AdsSettings::interstitialAdUnitId, isAdUnitId,
         "an ad unit id: 16 lower-case hexadecimal digits"},
        {"rewardedAdUnitId", &game::AdsSettings::rewardedAdUnitId, isAdUnitId,
         "an ad unit id: 16 lower-case hexadecimal digits"},
        {"bannerAdUnitId", &game::AdsSettings::bannerAdUnitId, isAdUnitId,
         "an ad unit id: 16 lower-case hexadecimal digits"},
        {"analyticsApiKey", &game::AdsSettings::analyticsApiKey, isApiKey,
         "an API key: hexadecimal digits in the form 8-4-4-4-12"},
    }};
    return all;
}

// Counts UTF-8 characters by leaving out continuation bytes, those of the form 10xxxxxx: the two
// bytes C3 A9 count as one.
std::size_t characterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

game::AdsSettings parseSettings(std::string_view text, const std::string& nameForErrors) {
    auto fail = [&](platform::TextPosition at, std::string_view what) {
        throw SettingsError(fmt::format("{}:{}:{}: {}", nameForErrors, at.line, at.column, what));
    };
    // The parser's messages quote the text they stopped at, which may be a secret.
    if (const auto syntax = platform::findJsonSyntaxError(text, false))
        fail(platform::positionAt(text, syntax->offset), syntax->what);

    // The parsed object holds one value per key, so a repeated key cannot be seen in it; the
    // separate index of positions finds the twin.
    const Json root = Json::parse(text);
    const platform::JsonPositions positions(text);
    if (!root.is_object()) fail(positions.value(Pointer()), "the settings must be one JSON object");
    // Past this depth the positions are not indexed: a later key could be neither placed nor
    // checked for a twin.
    if (const auto& tooDeep = positions.tooDeep())
        fail(*tooDeep, fmt::format("nested deeper than {} levels",
                                   platform::JsonPositions::kDefaultMaxDepth));
    if (const auto& duplicate = positions.firstDuplicate())
        fail(positions.key(*duplicate),
             fmt::format("key \"{}\" appears twice",
                         platform::printable(duplicate->back(), platform::kQuotedCharacters)));

    // Unknown keys are refused before missing ones are looked for, so a misspelt key is reported
    // where it stands rather than as an absent one.
    for (const auto& item : root.items()) {
        // A named copy: the browser's compiler (clang 14) cannot capture a structured binding.
        const std::string& key = item.key();
        const bool known = std::any_of(fields().begin(), fields().end(),
                                       [&](const Field& f) { return key == f.key; });
        if (!known)
            fail(positions.key(Pointer() / key),
                 fmt::format("unknown key \"{}\" (the keys are sdkKey, interstitialAdUnitId, "
                             "rewardedAdUnitId, bannerAdUnitId and analyticsApiKey)",
                             platform::printable(key, platform::kQuotedCharacters)));
    }

    game::AdsSettings settings;
    for (const Field& field : fields()) {
        const auto it = root.find(field.key);
        if (it == root.end())
            fail(positions.value(Pointer()), fmt::format("missing key \"{}\"", field.key));
        const platform::TextPosition at = positions.value(Pointer() / field.key);
        if (!it->is_string()) fail(at, fmt::format("\"{}\" must be a text", field.key));
        const std::string value = it->get<std::string>();
        if (!field.valid(value))
            fail(at, fmt::format("\"{}\" is not {} (got \"{}\", {} characters)", field.key,
                                 field.shape, game::maskSecret(value), characterCount(value)));
        settings.*field.target = value;
    }
    return settings;
}

// Only read failures are converted here; a SettingsError from parsing passes through unchanged, so
// a caller has one type to catch for both.
game::AdsSettings loadSettings(const std::string& path) {
    try {
        return parseSettings(platform::readInputFile(path, kMostBytes, "settings file"), path);
    } catch (const platform::InputFileError& e) {
        throw SettingsError(e.what());
    }
}

// "data/tuning.json" gives "data/settings.json"; a bare "tuning.json" has an empty parent and
// gives "settings.json".
std::string defaultSettingsPath(const std::string& tuningPath) {
    return (std::filesystem::path(tuningPath).parent_path() / "settings.json").string();
}

} // namespace app
