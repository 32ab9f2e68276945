// `--video`: scripts filmed into MP4 files, looked at with ffprobe as a player would see them.

#include "app/controls.hpp"
#include "app/film/film_overlay.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "tests/app/child_process.hpp"
#include "tests/app/played_script.hpp"
#include "tests/support/temp_dir.hpp"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::Finished;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::TempDir;

// What ffprobe finds in the file: its streams and its duration.
nlohmann::json probe(const std::filesystem::path& film) {
    const Finished run =
        runChild({"/usr/bin/env", "ffprobe", "-v", "error", "-count_frames", "-show_entries",
                  "stream=codec_type,codec_name,width,height,nb_read_frames,channels,sample_rate:"
                  "format=duration",
                  "-of", "json", film.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.status == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

struct Video : ::testing::Test {
    TempDir dir;
    Finished film(const std::string& name, const std::string& script,
                  std::vector<std::string> extra) {
        std::ofstream(dir / (name + ".script")) << script;
        std::vector<std::string> args{RIFFHOUSE_BINARY,
                                      "--video",
                                      (dir / (name + ".mp4")).string(),
                                      "--script",
                                      (dir / (name + ".script")).string(),
                                      "--skip-tutorial"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runChild(args);
    }
};

TEST_F(Video, AScriptIsFilmedWithPicturesAndSoundTheSameEveryTime) {
    const std::string script = "cursor show\nwait 0.5\ncursor RecordButton 0.5\nclick\n"
                               "wait 0.3\ncursor SongLevel0Create 0.4\nclick\ntap\nwait 0.3\n";
    const Finished once = film("once", script, {"--size", "96x160", "--fps", "24"});
    ASSERT_EQ(once.status, 0) << once.err;
    EXPECT_NE(once.err.find("filmed"), std::string::npos) << "the closing line";

    const nlohmann::json found = probe(dir / "once.mp4");
    ASSERT_EQ(found["streams"].size(), 2u) << found.dump();
    const nlohmann::json& video = found["streams"][0];
    const nlohmann::json& audio = found["streams"][1];
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_EQ(video["width"], 96);
    EXPECT_EQ(video["height"], 160);
    EXPECT_EQ(audio["codec_name"], "aac");
    EXPECT_EQ(audio["channels"], 2);
    EXPECT_EQ(audio["sample_rate"], "44100");
    // 2.05 s of game (the glides' and waits' seconds and a frame for each click and tap): a
    // picture from 0 s on every 1/24 s up to there.
    EXPECT_EQ(std::stoi(video["nb_read_frames"].get<std::string>()), 50);
    const double seconds = std::stod(found["format"]["duration"].get<std::string>());
    EXPECT_NEAR(seconds, 50.0 / 24, 0.03);

    // No clock on the wall counts: the same script and seed make the same bytes.
    const Finished again = film("again", script, {"--size", "96x160", "--fps", "24"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(readFile(dir / "once.mp4") == readFile(dir / "again.mp4"));
}

// The loudest sample of a film's sound, decoded as a player would, in dB of full scale.
double peakDecibels(const std::filesystem::path& film, const std::filesystem::path& raw) {
    const Finished run =
        runChild({"/usr/bin/env", "ffmpeg", "-v", "error", "-y", "-i", film.string(), "-f", "f32le",
                  "-acodec", "pcm_f32le", raw.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string bytes = readFile(raw);
    float peak = 0;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float sample = 0;
        std::memcpy(&sample, bytes.data() + i, sizeof(float));
        peak = std::max(peak, std::abs(sample));
    }
    EXPECT_GT(bytes.size(), 0u) << "no sound decoded";
    return 20 * std::log10(std::max(peak, 1e-9f));
}

// One picture of a film, decoded as a player would, in SDL's ARGB words.
SDL_Surface* frameOf(const std::filesystem::path& film, int index,
                     const std::filesystem::path& png) {
    const Finished run =
        runChild({"/usr/bin/env", "ffmpeg", "-v", "error", "-y", "-i", film.string(), "-vf",
                  "select=eq(n\\," + std::to_string(index) + ")", "-frames:v", "1", png.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

// The mean difference of the colour channels of two pictures in a box, 0 to 255.
double difference(const SDL_Surface& a, const SDL_Surface& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = x0 * 4; x < x1 * 4; ++x, ++count)
            if (x % 4 != 3) sum += std::abs(rowA[x] - rowB[x]);
    }
    return count ? sum / (count * 0.75) : 0;
}

// The brightest colour channel in a box, 0 to 255.
int brightest(const SDL_Surface& a, int x0, int y0, int x1, int y1) {
    int most = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        for (int x = x0 * 4; x < x1 * 4; ++x)
            if (x % 4 != 3) most = std::max<int>(most, row[x]);
    }
    return most;
}

TEST_F(Video, TheFirstSongFilmPlaysInAStandardPlayerWithItsCursorOnScreen) {
    const std::filesystem::path example =
        std::filesystem::path(RIFFHOUSE_CONTENT_DIR) / "promo" / "first_song.script";
    const std::string script = readFile(example);
    ASSERT_FALSE(script.empty()) << example;
    const Finished filmed = film("first_song", script, {"--size", "180x320", "--fps", "10"});
    ASSERT_EQ(filmed.status, 0) << filmed.err;

    const nlohmann::json found = probe(dir / "first_song.mp4");
    ASSERT_EQ(found["streams"].size(), 2u) << found.dump();
    EXPECT_EQ(found["streams"][0]["codec_name"], "h264");
    EXPECT_EQ(found["streams"][1]["codec_name"], "aac");
    const double seconds = std::stod(found["format"]["duration"].get<std::string>());
    EXPECT_GT(seconds, 19.5);
    EXPECT_LT(seconds, 21.0);
    const int frames = std::stoi(found["streams"][0]["nb_read_frames"].get<std::string>());
    EXPECT_NEAR(frames, seconds * 10, 1.5) << "ten pictures a second all through";
    // The boost's loud stretch is turned down, not clipped: headroom even after the encoder.
    EXPECT_LT(peakDecibels(dir / "first_song.mp4", dir / "first_song.raw"), -1.0);

    // The same film up to where the hand reaches the record button, with the hand hidden: the
    // game is the same (film commands change nothing in it), the picture differs where the
    // hand is and nowhere else.
    std::string hidden = script.substr(0, script.find("\nclick\n") + 1);
    hidden.replace(hidden.find("cursor show"), 11, "cursor hide");
    const Finished bare = film("bare", hidden + "wait 0.3\n", {"--size", "180x320", "--fps", "10"});
    ASSERT_EQ(bare.status, 0) << bare.err;
    // 2.4 s: the hand is all but on the record button, whose centre `show` gives.
    const auto where = dir / "where.script";
    std::ofstream(where) << "wait 1\nshow RecordButton\n";
    const Finished shown = runChild({RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save",
                                     (dir / "where.db").string(), "--script", where.string()});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto centre = nlohmann::json::parse(shown.out)["centre"];
    const int x = static_cast<int>(centre[0].get<double>() / 3);
    const int y = static_cast<int>(centre[1].get<double>() / 3);
    SDL_Surface* withHand = frameOf(dir / "first_song.mp4", 24, dir / "with.png");
    SDL_Surface* withoutHand = frameOf(dir / "bare.mp4", 24, dir / "without.png");
    ASSERT_TRUE(withHand && withoutHand);
    // The hand hangs below its fingertip.
    EXPECT_GT(difference(*withHand, *withoutHand, x - 10, y, x + 14, y + 24), 10.0);
    EXPECT_LT(difference(*withHand, *withoutHand, 0, 0, 180, 24), 4.0) << "the top bar";

    SDL_FreeSurface(withHand);
    SDL_FreeSurface(withoutHand);
}

// Played in this process: at every frame where a caption shows, it covers neither the
// control the hand points at nor the point it taps.
TEST(PromoFilms, CaptionsLeaveWhatTheHandPointsAtInSight) {
    for (const char* name : {"first_song", "tour"}) {
        const std::filesystem::path file = std::filesystem::path(RIFFHOUSE_CONTENT_DIR) / "promo" /
                                           (std::string(name) + ".script");
        testing_support::PlayedScript played(file.string());
        app::ScriptRunner& runner = played.runner;
        std::set<std::string> covered;
        runner.onFrame([&] {
            const app::FilmOverlay& film = runner.film();
            if (!film.captionShown() || film.caption().text.empty() || !film.cursorShown()) return;
            const app::Framing framing = film.framing();
            engine::Rect pointed{film.cursor().x - 30, film.cursor().y - 30, 60, 60};
            if (const engine::Object* target =
                    film.cursorTarget().empty()
                        ? nullptr
                        : app::findControl(runner.session().scene(), film.cursorTarget()))
                pointed = target->worldRect();
            const engine::Vec2 a = framing.toPicture({pointed.x, pointed.y});
            const engine::Vec2 b =
                framing.toPicture({pointed.x + pointed.w, pointed.y + pointed.h});
            const engine::Rect box = app::captionBox(film.caption().place);
            if (a.x < box.x + box.w && b.x > box.x && a.y < box.y + box.h && b.y > box.y)
                covered.insert("\"" + film.caption().text + "\" over " +
                               (film.cursorTarget().empty() ? "the tap" : film.cursorTarget()));
        });
        EXPECT_EQ(runner.run(app::parseScript(readFile(file), file.string())), 0)
            << played.err.str();
        EXPECT_TRUE(covered.empty()) << name << ": " << fmt::format("{}", fmt::join(covered, ", "));
    }
}

TEST_F(Video, AFilmShowsTheGameWithoutTheAdsServicesStandIn) {
    const Finished filmed = film("idle", "wait 6\n", {"--size", "540x960", "--fps", "5"});
    ASSERT_EQ(filmed.status, 0) << filmed.err;
    // Where the test ads service puts its banner (bottom centre, shown by now) the game's own
    // background shows, as beside it: no bright letters.
    SDL_Surface* stage = frameOf(dir / "idle.mp4", 29, dir / "idle.png");
    ASSERT_TRUE(stage);
    EXPECT_LT(brightest(*stage, 120, 915, 420, 955), brightest(*stage, 10, 915, 100, 955) + 20)
        << "a stand-in banner's caption in the film";
    SDL_FreeSurface(stage);
}

TEST_F(Video, TheExampleFilmsPlayHeadlessAsTestScriptsDo) {
    const std::filesystem::path promo = std::filesystem::path(RIFFHOUSE_CONTENT_DIR) / "promo";
    struct Example {
        const char* name;
        const char* ending; // what the film's game has come to
    };
    const Example examples[] = {
        {"first_song", "expect fans == 5\nexpect members.0.instrumLevel.0 == 1\n"},
        {"tour", "expect sceneNumber == 4\nexpect members.1.active == true\n"},
    };
    for (const Example& e : examples) {
        const auto script = dir / (std::string(e.name) + ".script");
        std::ofstream(script) << readFile(promo / (std::string(e.name) + ".script")) << e.ending;
        const Finished run =
            runChild({RIFFHOUSE_BINARY, "--headless", "--skip-tutorial", "--save",
                      (dir / (std::string(e.name) + ".db")).string(), "--script", script.string()});
        EXPECT_EQ(run.status, 0) << e.name << ": " << run.err;
    }
}

// A line that fails once the film has begun (an expectation, a press the game refuses) ends it
// there: no half film is left behind, and the closing line names where it stopped.
TEST_F(Video, AScriptThatFailsWhileFilmingLeavesNoHalfFilmAndNamesItsLine) {
    const struct {
        const char* failing;
        int status;
    } cases[] = {{"expect cash > 1000000", 1}, {"press ShopBandClose", 2}};
    for (const auto& c : cases) {
        const Finished half =
            film("half", std::string("wait 1\n") + c.failing + "\nwait 1\n", {"--size", "96x160"});
        EXPECT_EQ(half.status, c.status) << half.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "half.mp4")) << c.failing;
        EXPECT_NE(half.err.find("the film stopped at line 2 of " + (dir / "half.script").string() +
                                "; " + (dir / "half.mp4").string() + " was not kept"),
                  std::string::npos)
            << half.err;
        EXPECT_EQ(half.err.find("filmed"), std::string::npos) << half.err;
    }
}

TEST_F(Video, ABrokenScriptOrSizeIsRefusedBeforeAnyFrame) {
    const Finished broken = film("broken", "wait 1\ncursor wave\n", {"--size", "96x160"});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find("broken.script:2: \"cursor\" takes show, hide"), std::string::npos)
        << broken.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.mp4"));

    for (const char* size : {"95x160", "96", "96x160x2", "8x8", "5000x5000"}) {
        const Finished odd = film("odd", "wait 1\n", {"--size", size});
        EXPECT_EQ(odd.status, 2) << size;
        EXPECT_NE(odd.err.find("--size takes WIDTHxHEIGHT"), std::string::npos) << odd.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "odd.mp4"));
}

} // namespace
