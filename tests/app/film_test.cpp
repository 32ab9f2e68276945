// Film scripts: the commands that only show (cursor, caption, camera, fade) and the pointer
// commands, read, played headless and drawn offscreen.

#include "app/film/film_overlay.hpp"
#include "app/script.hpp"
#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <SDL_image.h>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using testing_support::Finished;
using testing_support::runChild;
using testing_support::TempDir;

// Each text goes straight to the parser, with no program started, and the thrown message must
// match to the last character. The leading "s:1:" is the name given to parseScript and the line
// number, so rewording a message or a range in the parser means changing this table too.
TEST(FilmScript, RejectsBadFilmLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"cursor wave\n", "s:1: \"cursor\" takes show, hide, NAME SECONDS or X Y SECONDS, got "
                          "\"wave\""},
        {"cursor RecordButton soon\n", "s:1: \"cursor\" needs seconds from 0 to 60, got \"soon\""},
        {"cursor 10 20 61\n", "s:1: \"cursor\" needs seconds from 0 to 60, got \"61\""},
        {"cursor 1e9 20 1\n",
         "s:1: \"cursor\" needs a point X Y within 10000 of the canvas, got \"1e9\""},
        {"tap 10 20 30\n", "s:1: \"tap\" takes 0 to 2 arguments, got 3"},
        {"tap 10 far\n", "s:1: \"tap\" needs a point X Y within 10000 of the canvas, got \"far\""},
        {"hold\n", "s:1: \"hold\" takes 1 to 2 arguments, got 0"},
        {"click now\n", "s:1: \"click\" takes 0 arguments, got 1"},
        {"camera tilt 3 1\n",
         "s:1: \"camera\" takes zoom FACTOR SECONDS or pan X Y SECONDS, got \"tilt\""},
        {"camera zoom 50 1\n", "s:1: \"camera zoom\" takes a factor from 0.1 to 10, got \"50\""},
        {"camera pan 10 1\n", "s:1: \"camera pan\" takes X Y SECONDS"},
        {"camera zoom 2 -1\n", "s:1: \"camera\" needs seconds from 0 to 60, got \"-1\""},
        {"caption 3\n", "s:1: \"caption\" takes 2 to 3 arguments, got 1"},
        {"caption \"Hi\" 3 left\n", "s:1: \"caption\" needs seconds from 0 to 60, got \"left\""},
        {"caption \"\" 3\n", "s:1: \"caption\" needs a text before its seconds"},
        {"caption Big news soon\n", "s:1: \"caption\" needs seconds from 0 to 60, got \"soon\""},
        {"fade away 1\n", "s:1: \"fade\" takes in or out, got \"away\""},
        {"shot picture.jpg\n",
         "s:1: \"shot\" saves a PNG picture: its file name ends in .png, got \"picture.jpg\""},
        {"crowd dance 2\n", "s:1: \"crowd\" takes cheer or jump, got \"dance\""},
        {"band bow 2\n", "s:1: \"band\" takes jump or spotlight, got \"bow\""},
        {"band jump 90\n", "s:1: \"band\" needs seconds from 0 to 60, got \"90\""},
        {"ad later\n", "s:1: \"ad\" takes watch, cancel, click, fail or player, got \"later\""},
        {"clock at -5\n", "s:1: \"clock\" takes S seconds to move it, or at T: seconds since "
                          "1970 up to 6311520000, got \"at -5\""},
    };
    // A text that parses without throwing is recorded as a failure, because the catch block with
    // the comparison would otherwise be skipped and the case would pass unseen.
    for (const Case& c : cases) {
        try {
            app::parseScript(c.text, "s");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    // The 201 letters make a caption that is refused for its length. Just the exception type is
    // checked here, so the wording of that message stays free.
    const std::string tooLong = "caption " + std::string(201, 'a') + " 2\n";
    EXPECT_THROW(app::parseScript(tooLong, "s"), app::ScriptError);
}

// The seconds are looked for from the end of the line, which lets a caption hold several words
// without quotes. In "Up to the top 2 top" the last word follows the number and becomes the place,
// while in "Reach the top 2" the same word stands before the number and stays text. Quotes keep a
// # that would otherwise start a comment, and the spaces before 2.5 are dropped.
TEST(FilmScript, ACaptionIsEverythingBeforeItsSecondsAndItsPlace) {
    const auto lines = app::parseScript("caption Your first song!  2.5\n"
                                        "caption \"Boost it: tap # tap\" 3 # a comment\n"
                                        "caption Up to the top 2 top\n"
                                        "caption Reach the top 2\n",
                                        "s");
    // Asserted rather than expected, since the lines below index into the list.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].args, (std::vector<std::string>{"Your first song!", "2.5"}));
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"Boost it: tap # tap", "3"}));
    EXPECT_EQ(lines[2].args, (std::vector<std::string>{"Up to the top", "2", "top"}));
    EXPECT_EQ(lines[3].args, (std::vector<std::string>{"Reach the top", "2"}));
}

// The overlay is driven by hand through advance(), so the times below add up across calls: 0.1,
// then 0.5, then 1.1 of a one-second move.
TEST(FilmOverlay, MovesEaseFromWhereTheyAreAndEndWhereTheyWereSent) {
    app::FilmOverlay film;
    film.moveCursor({100, 200}, 1.0f, "RecordButton");
    // A cursor that was not placed before starts at 62% of the canvas in both directions, which is
    // (334.8, 595.2) on a canvas of 540 by 960.
    const engine::Vec2 from{engine::kCanvasWidth * 0.62f, engine::kCanvasHeight * 0.62f};
    film.advance(0.1f);
    // The way to x = 100 is 234.8 long. An even glide would have covered about 23.5 of it after a
    // tenth of the time; the limit below is about 11.7.
    const engine::Vec2 early = film.cursor();
    // Slow at the start: a tenth of the time covers far less than a tenth of the way.
    EXPECT_LT(std::abs(early.x - from.x), 0.05f * std::abs(100 - from.x));
    // Now half the time has passed, and an ease that is symmetric stands at the middle: (334.8 +
    // 100) / 2 = 217.4.
    film.advance(0.4f);
    EXPECT_NEAR(film.cursor().x, (from.x + 100) / 2, 0.5f) << "half way at half time";
    // The total of 1.1 seconds goes past the end, so the move has to stop exactly on its target
    // and not run beyond it.
    film.advance(0.6f);
    EXPECT_EQ(film.cursor(), (engine::Vec2{100, 200}));
    EXPECT_EQ(film.cursorTarget(), "RecordButton");

    // Zoom, pan and fade run side by side, each on its own time. After half a second the zoom has
    // just ended, the pan of 0 seconds is already there, and the one-second fade to black is half
    // done.
    film.zoom(2.0f, 0.5f);
    film.pan({270, 300}, 0);
    film.fade(true, 1.0f);
    film.advance(0.5f);
    EXPECT_EQ(film.framing().zoom, 2.0f);
    EXPECT_EQ(film.framing().centre, (engine::Vec2{270, 300}));
    EXPECT_NEAR(film.blackness(), 0.5f, 1e-4f);
    // A point on the framed centre stays at the picture's middle; others move away twice as far.
    EXPECT_EQ(film.framing().toPicture({270, 300}), (engine::Vec2{270, 480}));
    // The distance from the framed centre is doubled and added to the picture's middle: (300 -
    // 270) * 2 + 270 = 330. The height equals the centre's, so it lands on 480.
    EXPECT_EQ(film.framing().toPicture({300, 300}), (engine::Vec2{330, 480}));

    film.click({10, 10});
    film.caption("Go", 1.0f);
    EXPECT_EQ(film.ripples().size(), 1u);
    EXPECT_TRUE(film.captionShown());
    film.advance(1.0f);
    EXPECT_TRUE(film.ripples().empty()) << "a ripple fades within a second";
    EXPECT_FALSE(film.captionShown());
    // After reset() nothing of the zoom, the fade or the cursor may carry over.
    film.reset();
    EXPECT_EQ(film.framing().zoom, 1.0f);
    EXPECT_EQ(film.blackness(), 0.0f);
    EXPECT_FALSE(film.cursorShown());
}

// Runs the real program on a script. gtest builds a new fixture for each test, so the folder is
// new each time, and within a test the run's name keeps scripts and saves apart: "plain" and
// "film" both start without progress.
struct FilmProgram : ::testing::Test {
    TempDir dir;
    Finished run(const std::string& name, const std::string& text,
                 std::vector<std::string> extra = {}) {
        // The stream is a temporary that is closed at the end of this statement, so the script is
        // completely on the disk before the program starts.
        std::ofstream(dir / (name + ".script")) << text;
        std::vector<std::string> args{RIFFHOUSE_BINARY, "--skip-tutorial",
                                      "--save",         (dir / (name + ".db")).string(),
                                      "--script",       (dir / (name + ".script")).string()};
        // Extra arguments take the place of --headless instead of joining it, because the runs
        // that draw pictures must not be headless.
        if (extra.empty()) extra = {"--headless"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runChild(args);
    }
};

TEST_F(FilmProgram, FilmCommandsLeaveTheGameAsItWouldBe) {
    // The game as a test script plays it, and as a film of the same moves shows it: the
    // cursor's glide takes the time a `wait` takes, a click is a tap at the cursor.
    const Finished plain = run("plain", "wait 1\ndump\npress RecordButton\nwait 0.5\n"
                                        "tap SongLevel0Create\nwait 2\ndump\n");
    // The moves match the plain script in time: the cursor's glide of 0.5 replaces "wait 0.5", and
    // the click replaces the tap. A new film command added here must not take game time, or the
    // second dump differs.
    const Finished film = run("film", "cursor show\ncaption \"First song\" 2\ncamera zoom 1.5 1\n"
                                      "fade in 0.5\nband spotlight 3\nband jump 2\ncrowd jump 1\n"
                                      "crowd cheer 3\nwait 1\ndump\npress RecordButton\n"
                                      "cursor SongLevel0Create 0.5\nclick\ncamera pan 200 300 2\n"
                                      "fade out 1\nwait 2\ndump\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(film.status, 0) << film.err;
    EXPECT_EQ(film.out, plain.out);
    // Two equal outputs would also come from two games in which nothing happened, so the dump must
    // show that the song was really started.
    EXPECT_NE(plain.out.find("\"phase\":\"charging\""), std::string::npos) << plain.out;
}

// Three refusals, each with exit status 2 and the number of the failing line: a click on a control
// that was covered after the cursor went there, a cursor sent to an unknown name, and a tap while
// the pointer is still held down.
TEST_F(FilmProgram, AClickNeedsTheControlTheCursorWentTo) {
    // The song list takes the record button's place once it is open.
    const Finished covered = run("covered", "wait 1\ncursor RecordButton 0.2\npress RecordButton\n"
                                            "click\n");
    EXPECT_EQ(covered.status, 2);
    EXPECT_EQ(covered.err,
              (dir / "covered.script").string() + ":4: control \"RecordButton\" is hidden\n");
    const Finished missing = run("missing", "cursor NoSuchButton 1\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(":1: no control named \"NoSuchButton\""), std::string::npos);
    const Finished held = run("held", "wait 1\nhold 270 384\ntap 270 384\n");
    EXPECT_EQ(held.status, 2);
    EXPECT_NE(held.err.find(":3: the pointer is held down: \"release\" it first"),
              std::string::npos)
        << held.err;
}

// How far apart two pictures are within a band of rows (fractions of the height): the mean
// difference of their channels, 0 to 255.
double difference(const std::string& a, const std::string& b, double top, double bottom) {
    SDL_Surface* loadedA = IMG_Load(a.c_str());
    SDL_Surface* loadedB = IMG_Load(b.c_str());
    // Both pictures are brought to the same layout of four bytes a pixel, so bytes at the same
    // place can be compared whatever the PNG held.
    SDL_Surface* one = SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* two = SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loadedA);
    SDL_FreeSurface(loadedB);
    double sum = 0;
    long count = 0;
    // The size is taken from the first picture, so both must be equally large. For the band 0.5 to
    // 0.6 of a height of 480 the rows are 240 to 287.
    for (int y = static_cast<int>(top * one->h); y < static_cast<int>(bottom * one->h); ++y) {
        // Rows are reached through the pitch, as a surface may pad its rows beyond width times
        // four.
        const auto* rowA = static_cast<const Uint8*>(one->pixels) + y * one->pitch;
        const auto* rowB = static_cast<const Uint8*>(two->pixels) + y * two->pitch;
        for (int x = 0; x < one->w * 4; ++x, ++count)
            sum += std::abs(static_cast<int>(rowA[x]) - static_cast<int>(rowB[x]));
    }
    SDL_FreeSurface(one);
    SDL_FreeSurface(two);
    // A band without rows gives 0 instead of a division by zero.
    return count ? sum / static_cast<double>(count) : 0;
}

TEST_F(FilmProgram, CrowdAndBandMovesShowOnTheirPartOfTheStage) {
    // The same frame with and without the moves: fans and members move, nothing else.
    const std::string before = "frames 2\nset fans 30\nwait 0.6\n";
    const std::string after = "wait 0.4\nshot " + (dir / "frame.png").string() + "\n";
    // The scripts differ just in the moves between the two shared parts, so the pictures are taken
    // at the same game time, 0.4 seconds into a jump of 2.
    auto picture = [&](const std::string& name, const std::string& moves) {
        const Finished drawn =
            run(name, before + moves + after,
                {"--screenshot", (dir / "last.png").string(), "--size", "270x480"});
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        // Each run shoots to the same frame.png, so the picture is renamed before the next run
        // overwrites it.
        std::filesystem::rename(dir / "frame.png", dir / (name + ".png"));
        return (dir / (name + ".png")).string();
    };
    const std::string still = picture("still", "");
    const std::string crowd = picture("crowd", "crowd jump 2\n");
    const std::string band = picture("band", "band jump 2\n");
    // The rows of the stage where the band stands, of the crowd in front of it, of the top bar.
    constexpr double kBand[] = {0.24, 0.42}, kCrowd[] = {0.5, 0.6}, kTop[] = {0, 0.09};
    // The moving part must differ clearly, by more than 2 of 255 on average, while the other part
    // may differ by less than 0.5. The top bar has to be identical.
    EXPECT_GT(difference(still, crowd, kCrowd[0], kCrowd[1]), 2.0);
    EXPECT_LT(difference(still, crowd, kBand[0], kBand[1]), 0.5);
    EXPECT_GT(difference(still, band, kBand[0], kBand[1]), 2.0);
    EXPECT_LT(difference(still, band, kCrowd[0], kCrowd[1]), 0.5);
    EXPECT_EQ(difference(still, crowd, kTop[0], kTop[1]), 0.0);
}

TEST_F(FilmProgram, ShotsSaveTheFramesOffscreenAndNothingHeadless) {
    const std::string first = (dir / "first.png").string();
    const std::string text = "cursor show\nwait 0.5\nshot " + first +
                             "\ncursor RecordButton 0.3\nclick\nwait 0.2\nshot " +
                             (dir / "second.png").string() + "\n";
    const Finished headless = run("headless", text);
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_FALSE(std::filesystem::exists(first)) << "nothing is drawn headless";

    const std::string last = (dir / "last.png").string();
    const Finished drawn = run("drawn", text, {"--screenshot", last, "--size", "270x480"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    // The two shots and the picture of --screenshot must all exist in the size asked for with
    // --size.
    for (const std::string& path : {first, (dir / "second.png").string(), last}) {
        SDL_Surface* picture = IMG_Load(path.c_str());
        ASSERT_NE(picture, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(picture->w, 270);
        EXPECT_EQ(picture->h, 480);
        SDL_FreeSurface(picture);
    }

    // The name ends in .png and so passes the parser; it fails when the picture is written,
    // because the folder "no" does not exist. The message still carries the script's line.
    const Finished nowhere =
        run("nowhere", "shot " + (dir / "no" / "such.png").string() + "\n", {"--screenshot", last});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_NE(nowhere.err.find("nowhere.script:1: cannot write"), std::string::npos) << nowhere.err;
}

} // namespace
