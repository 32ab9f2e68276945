// The settings file: shapes, clear errors with positions, and secrets never shown whole —
// not in errors, dumps, logs or the analytics file.

#include "app/settings_loader.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/support/temp_dir.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the settings parser, the masking and the built game against five fixed values.
// settingsText builds a file from them with one part swapped, errorOf turns the parser's exception
// into text, and a table of bad files compares that text whole. The last test runs the program
// through a shell, gathers what it prints and its analytics in a temporary directory, and searches
// both for the same five values. The values must keep the shapes the parser demands, or the tests
// that expect a file to load fail as well.
const std::string kSdkKey(std::string(82, 'Q') + "Zx9_");
const std::string kInterstitial = "a1b2c3d4e5f60718";
const std::string kRewarded = "0f1e2d3c4b5a6978";
const std::string kBanner = "99887766554433aa";
const std::string kApiKey = "deadbeef-0123-4567-89ab-cdef01234567";

std::string settingsText(const std::string& sdkKey = kSdkKey,
                         const std::string& interstitial = kInterstitial,
                         const std::string& extra = "") {
    return "{\n  \"sdkKey\": \"" + sdkKey + "\",\n  \"interstitialAdUnitId\": \"" + interstitial +
           "\",\n  \"rewardedAdUnitId\": \"" + kRewarded + "\",\n  \"bannerAdUnitId\": \"" +
           kBanner + "\",\n  \"analyticsApiKey\": \"" + kApiKey + "\"" + extra + "\n}\n";
}

// An accepted text gives "", which matches no row of the table, so a bad file that loads fails its
// case. An exception of another type passes through and fails the test.
std::string errorOf(const std::string& text) {
    try {
        app::parseSettings(text, "s.json");
    } catch (const app::SettingsError& e) {
        return e.what();
    }
    return "";
}

TEST(Settings, TheShippedFileAndAWellFormedOneLoad) {
    EXPECT_NO_THROW(app::loadSettings(std::string(RIFFHOUSE_CONTENT_DIR) + "/settings.json"));
    const game::AdsSettings s = app::parseSettings(settingsText(), "s.json");
    EXPECT_EQ(s.sdkKey, kSdkKey);
    EXPECT_EQ(s.interstitialAdUnitId, kInterstitial);
    EXPECT_EQ(s.rewardedAdUnitId, kRewarded);
    EXPECT_EQ(s.bannerAdUnitId, kBanner);
    EXPECT_EQ(s.analyticsApiKey, kApiKey);
    EXPECT_EQ(app::defaultSettingsPath("/game/content/tuning.json"), "/game/content/settings.json");
}

// The name becomes part of the GoogleTest test name, so it may hold only letters and digits. An
// empty secret means the case has no value to look for.
struct BadCase {
    const char* name;
    std::string text;
    std::string error;  // the whole message
    std::string secret; // must not appear whole
};

// GoogleTest finds this by argument lookup and shows the name instead of the raw parameter.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadSettings : public testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, AreRefusedWithThePlaceAndWithoutTheValue) {
    const BadCase& c = GetParam();
    const std::string error = errorOf(c.text);
    EXPECT_EQ(error, c.error);
    // find("") returns 0, not npos, so without this guard the cases that have no secret would
    // fail.
    if (!c.secret.empty()) {
        EXPECT_EQ(error.find(c.secret), std::string::npos);
    }
}

// One character short: 81 + 4 = 85 where 86 are needed.
const std::string kShortKey(std::string(81, 'Q') + "Zx9_");

INSTANTIATE_TEST_SUITE_P(
    Settings, BadSettings,
    testing::Values(
        BadCase{"SyntaxInsideASecret", "{\"sdkKey\": \"" + kSdkKey,
                "s.json:1:99: syntax error while parsing value - invalid string: missing "
                "closing quote",
                kSdkKey},
        BadCase{"NotAnObject", "[1, 2]", "s.json:1:1: the settings must be one JSON object", ""},
        BadCase{"UnknownKey", settingsText(kSdkKey, kInterstitial, ",\n  \"bannerId\": \"x\""),
                "s.json:7:3: unknown key \"bannerId\" (the keys are sdkKey, "
                "interstitialAdUnitId, rewardedAdUnitId, bannerAdUnitId and analyticsApiKey)",
                ""},
        BadCase{"RepeatedKey",
                settingsText(kSdkKey, kInterstitial, ",\n  \"sdkKey\": \"" + kSdkKey + "\""),
                "s.json:7:3: key \"sdkKey\" appears twice", kSdkKey},
        BadCase{"MissingKey", "{\"sdkKey\": \"" + kSdkKey + "\"}",
                "s.json:1:1: missing key \"interstitialAdUnitId\"", kSdkKey},
        BadCase{"NotText", "{\"sdkKey\": 12}", "s.json:1:12: \"sdkKey\" must be a text", ""},
        // 65 levels with the object itself: the key after it could not be placed.
        BadCase{"TooDeep",
                "{\"analyticsApiKey\": " + std::string(64, '[') + std::string(64, ']') +
                    ", \"sdkKey\": 5}",
                "s.json:1:84: nested deeper than 64 levels", ""},
        BadCase{"ShortSdkKey", settingsText(kShortKey),
                "s.json:2:13: \"sdkKey\" is not an SDK key: 86 characters of letters, digits, "
                "'-' and '_' (got \"" +
                    std::string(81, '*') + "Zx9_\", 85 characters)",
                kShortKey},
        BadCase{"UpperCaseAdUnitId", settingsText(kSdkKey, "A1B2C3D4E5F60718"),
                "s.json:3:27: \"interstitialAdUnitId\" is not an ad unit id: 16 lower-case "
                "hexadecimal digits (got \"************0718\", 16 characters)",
                "A1B2C3D4E5F60718"},
        BadCase{"ApiKeyWithoutDashes",
                "{\"sdkKey\": \"" + kSdkKey + "\", \"interstitialAdUnitId\": \"" + kInterstitial +
                    "\", \"rewardedAdUnitId\": \"" + kRewarded + "\", \"bannerAdUnitId\": \"" +
                    kBanner + "\", \"analyticsApiKey\": \"deadbeef0123456789abcdef01234567\"}",
                "s.json:1:243: \"analyticsApiKey\" is not an API key: hexadecimal digits in the "
                "form 8-4-4-4-12 (got \"****************************4567\", 32 characters)",
                "deadbeef0123456789abcdef01234567"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Settings, MaskingShowsAtMostTheLastFourCharacters) {
    EXPECT_EQ(game::maskSecret(""), "");
    // Eight characters are too few to show any of them; with ten, six are starred and four shown.
    EXPECT_EQ(game::maskSecret("abcdefgh"), "********");
    EXPECT_EQ(game::maskSecret("abcdefghij"), "******ghij");
    EXPECT_EQ(game::maskSecret("abcdefghi\xc3\xa9"), "***********") << "no half characters";
    // The literal is split because a hex escape takes every hex digit that follows: "\x7f9" would
    // be read as one escape.
    EXPECT_EQ(game::maskSecret("abcdefgh\x7f"
                               "9_z"),
              "************")
        << "no control characters";
    EXPECT_EQ(game::maskSecret(std::string(5000, 'k')), std::string(96, '*') + "...")
        << "a pasted file is not an id";
}

// Gives the raw result of std::system as text, which on Linux is the exit code shifted left by
// eight bits, not the code itself.
std::string run(const std::string& command) {
    return std::to_string(std::system(command.c_str()));
}

// The save store is a temporary, closed at the end of its statement; held open, it would keep the
// game from starting on that save.
TEST(Settings, NoSettingAppearsWholeInTheProgramsOutputDumpsErrorsOrAnalytics) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "settings.json", settingsText());
    testing_support::writeFile(dir / "play.script",
                               "wait 2\ndump\nad click\npress X2CashButton\nwait 6\ndump\n");
    // Past the tutorial, which holds ads back.
    platform::SqliteSaveStore::open(dir / "save.db", nullptr)->saveBool("isFirst", false);
    const std::string bin = RIFFHOUSE_BINARY;
    const std::string out = (dir / "out.txt").string();
    const std::string common =
        "'" + bin + "' --headless --save '" + (dir / "save.db").string() + "' --settings '";
    run(common + (dir / "settings.json").string() + "' --script '" +
        (dir / "play.script").string() + "' >'" + out + "' 2>&1");
    // A bad file: the error names the place, not the value.
    testing_support::writeFile(dir / "bad.json", settingsText(kSdkKey, kApiKey));
    // The API key sits in the ad unit's place, so the search below also covers a refused value.
    // The output is appended to keep the first run's, and exit code 2 arrives as 2 << 8 = 512.
    EXPECT_EQ(run(common + (dir / "bad.json").string() + "' --frames 1 >>'" + out + "' 2>&1"),
              std::to_string(2 << 8));

    const std::string printed = testing_support::readFile(out);
    const std::string analytics = testing_support::readFile(dir / "analytics.jsonl");
    // These three checks prove that the dump, the error and the ad event were really written; the
    // searches below would pass on empty files.
    EXPECT_NE(printed.find("\"ads\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("bad.json:3:27"), std::string::npos) << printed;
    EXPECT_NE(analytics.find("video_ads_watch"), std::string::npos) << "the ad was shown";
    for (const std::string& secret : {kSdkKey, kInterstitial, kRewarded, kBanner, kApiKey}) {
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
        EXPECT_EQ(analytics.find(secret), std::string::npos) << secret;
    }
}

} // namespace
