// `--video`: scripts filmed into MP4 files, looked at with ffprobe as a player would see them.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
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
