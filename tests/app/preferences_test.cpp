// The player's preferences file: what it accepts, what it refuses and where, and the switches
// of the settings panel surviving a restart of the real program.

#include "app/preferences_file.hpp"
#include "tests/app/program_runner.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

using testing_support::readFile;
using testing_support::runProgram;
using testing_support::TempDir;

// Checks the preferences from text to running program. The first tests parse strings, comparing
// values and the exact refusals; the next ones put a damaged file, a folder and a huge file where
// PreferencesFile expects its own and look at what is left on disk after a set(). The last runs
// the program twice on the same files, changing switches in the first run and reading their labels
// in the second. Each test that touches the disk works in its own temporary folder.
void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferencesFile, ReadsWhatItWritesAndKeepsDefaultsForMissingKeys) {
    platform::Preferences p;
    p.sound = false;
    p.windowWidth = 800;
    p.windowHeight = 1200;
    p.fullscreen = true;
    p.numbers = "scientific";
    p.language = "pt_BR";
    p.textSize = "large";
    p.reduceMotion = true;
    EXPECT_EQ(app::parsePreferences(app::formatPreferences(p), "p"), p);
    EXPECT_EQ(app::parsePreferences("{}", "p"), platform::Preferences{});
    // Keys of later versions are left alone.
    EXPECT_EQ(app::parsePreferences(R"({"music": false, "volume": 3})", "p").music, false);
    // The three bytes EF BB BF are the UTF-8 byte order mark, which some editors put before the
    // text; the object after it must still be read.
    EXPECT_EQ(app::parsePreferences("\xEF\xBB\xBF{\"music\": false}", "p").music, false)
        << "a byte order mark";
}

TEST(PreferencesFile, RefusesBadValuesNamingLineAndColumn) {
    struct Case {
        std::string text;
        const char* message;
    };
    // 65 levels with the object itself, deeper than the reader places keys: what follows can be
    // neither placed nor checked.
    const std::string deep = "{\"old\": " + std::string(64, '[') + std::string(64, ']');
    const Case cases[] = {
        {"[true]", "p:1:1: the preferences must be one JSON object"},
        {"{\n  \"sound\": \"yes\"\n}", "p:2:12: \"sound\" must be true or false"},
        {R"({"window": {"width": 0, "height": 10}})",
         "p:1:22: \"window.width\" must lie between 1 and 16384"},
        {R"({"window": {"width": 2.5, "height": 10}})",
         "p:1:22: \"window.width\" must be a whole number of pixels"},
        {R"({"window": {"width": 300}})", "p:1:12: \"window\" needs both width and height"},
        {R"({"window": 3})", "p:1:12: \"window\" must be an object with width and height"},
        // As the tuning and the settings refuse them.
        {R"({"sound": true, "sound": false})", "p:1:17: key \"sound\" appears twice"},
        {R"({"numbers": "metric"})",
         "p:1:13: \"numbers\" must be \"thousands\", \"short\" or \"scientific\""},
        // A language names a folder of catalogues: nothing that could lead elsewhere.
        {R"({"language": "../../etc"})",
         "p:1:14: \"language\" must be a language code such as \"de\" or \"pt_BR\""},
        {R"({"language": 7})",
         "p:1:14: \"language\" must be a language code such as \"de\" or \"pt_BR\""},
        {R"({"textSize": "huge"})", "p:1:14: \"textSize\" must be \"normal\" or \"large\""},
        {R"({"reduceMotion": 1})", "p:1:18: \"reduceMotion\" must be true or false"},
        {deep + R"(, "sound": 5})", "p:1:72: nested deeper than 64 levels"},
        {deep + R"(, "sound": true, "sound": false})", "p:1:72: nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        try {
            app::parsePreferences(c.text, "p");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::PreferencesError& e) {
            // The whole message is compared, so a change of wording or position in the parser must
            // be made here too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // Broken JSON must come out as the same exception type as a bad value; its text is left open
    // here.
    EXPECT_THROW(app::parsePreferences("{\"sound\": tru}", "p"), app::PreferencesError);
}

TEST(PreferencesFile, ADamagedFileIsKeptAsideAndNeverOverwritten) {
    TempDir dir;
    const auto path = dir / "preferences.json";
    write(path, "{\"sound\": 7}");
    std::ostringstream log;
    app::PreferencesFile file(path, log);
    EXPECT_EQ(file.get(), platform::Preferences{});
    EXPECT_NE(log.str().find("\"sound\" must be true or false"), std::string::npos) << log.str();
    // The end of the kept file's name is not fixed here, so the folder is searched by prefix.
    // Exactly one copy must exist, with the damaged text unchanged.
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().starts_with("preferences.json.damaged-")) {
            ++kept;
            EXPECT_EQ(readFile(entry.path()), "{\"sound\": 7}");
        }
    EXPECT_EQ(kept, 1);
    platform::Preferences quiet;
    quiet.music = false;
    // With the damaged text kept aside, the original path is free again and a change is saved
    // there as usual.
    file.set(quiet);
    EXPECT_EQ(app::parsePreferences(readFile(path), "p"), quiet);
}

// A folder or a file far larger than preferences are is left as it is and never written over;
// the game starts with the defaults.
TEST(PreferencesFile, AFolderOrAHugeFileIsLeftAloneAndNeverWritten) {
    TempDir dir;
    const auto folder = dir / "folder.json";
    std::filesystem::create_directory(folder);
    const auto huge = dir / "huge.json";
    // Valid JSON of just over 1 MiB that turns the sound off: getting the defaults below shows
    // that its content was not taken over, and that size alone is enough to refuse it.
    const std::string hugeText = R"({"sound": false, "x": ")" + std::string(1 << 20, 'x') + "\"}";
    write(huge, hugeText);
    for (const auto& path : {folder, huge}) {
        std::ostringstream log;
        app::PreferencesFile file(path, log);
        EXPECT_EQ(file.get(), platform::Preferences{});
        EXPECT_NE(log.str().find(path.string() + ": "), std::string::npos) << log.str();
        platform::Preferences quiet;
        quiet.music = false;
        file.set(quiet);
        // The change holds in memory for this run although nothing may be written to the path.
        EXPECT_EQ(file.get(), quiet);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, a megabyte each, on
    // failure.
    EXPECT_TRUE(readFile(huge) == hugeText);
    // Still just the folder and the huge file: no damaged copy was set aside and no other file was
    // left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(PreferencesFile, TheSwitchesOfTheSettingsSurviveARestartOfTheProgram) {
    TempDir dir;
    // The config folder is not created by the test, so the program has to make it when it saves.
    // The paths are quoted for the shell.
    const std::string flags = "--headless --skip-tutorial --save '" + (dir / "save.db").string() +
                              "' --preferences '" + (dir / "config" / "prefs.json").string() + "'";
    // Sound is pressed once and ends off; music is pressed twice and ends on again, so a lost
    // press would show. Two presses on the language reach Spanish, and the last two lines expect
    // the labels to change at once, without a restart.
    write(dir / "first.script", "wait 1\n"
                                "press AdsSettingsOpen\n"
                                "expect @SoundSwitch.text == \"🔊 Sound: On\"\n"
                                "press SoundSwitch\n"
                                "press MusicSwitch\n"
                                "press MusicSwitch\n"
                                "press NumbersSwitch\n"
                                "press TextSizeSwitch\n"
                                "press MotionSwitch\n"
                                "press LanguageSwitch\n"
                                "press LanguageSwitch\n"
                                "expect @SoundSwitch.text == \"🔇 Sonido: No\"\n"
                                "expect @MusicSwitch.text == \"🎵 Música: Sí\"\n");
    auto run = runProgram(flags + " --script '" + (dir / "first.script").string() + "'");
    ASSERT_EQ(run.status, 0) << run.out;
    // Read after the program has ended, so this is what reached the disk, independent of what the
    // labels showed.
    const auto kept = app::parsePreferences(readFile(dir / "config" / "prefs.json"), "p");
    EXPECT_FALSE(kept.sound);
    EXPECT_EQ(kept.textSize, "large");
    EXPECT_TRUE(kept.reduceMotion);

    // No switch is pressed in this run, so the labels can match only if the choices of the first
    // run were loaded at the start.
    write(dir / "second.script", "wait 1\n"
                                 "press AdsSettingsOpen\n"
                                 "expect @SoundSwitch.text == \"🔇 Sonido: No\"\n"
                                 "expect @MusicSwitch.text == \"🎵 Música: Sí\"\n"
                                 "expect @NumbersSwitch.text == \"🔢 Números: 1,50T\"\n"
                                 "expect @LanguageSwitch.text == \"🌐 Idioma: Español\"\n"
                                 "expect @TextSizeSwitch.text == \"🔠 Texto: Grande\"\n"
                                 "expect @MotionSwitch.text == \"🧘 Movimiento: Reducido\"\n");
    run = runProgram(flags + " --script '" + (dir / "second.script").string() + "'");
    EXPECT_EQ(run.status, 0) << run.out;
}

} // namespace
