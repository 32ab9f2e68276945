// Every file the program writes for the player, onto a full disk (a file size limit on the
// process) or onto a path that is no plain file: one line naming the file, a failed exit, and
// nothing left cut short.

#include "app/film/session_recorder.hpp"
#include "app/preferences_file.hpp"
#include "platform/analytics/local_analytics.hpp"
#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::ChildLimits;
using testing_support::Finished;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::TempDir;
using testing_support::writeFile;

// Makes writes fail and checks what is said and what remains on disk. Whole-program cases build a
// command line here, run it with runChild, under a size limit where a full disk is wanted, and
// judge the exit status, stderr and the folder. Cases for a single class run their body in a fork
// made by withFileLimit, which hands back only an exit status, so the body turns what it saw into
// a number and the parent inspects the files afterwards.
std::vector<std::string> program(std::vector<std::string> args) {
    args.insert(args.begin(), RIFFHOUSE_BINARY);
    return args;
}

ChildLimits fileLimit(rlim_t bytes) {
    ChildLimits limits;
    limits.maxFileBytes = bytes;
    return limits;
}

// Runs `body` in a child process whose files may grow to `bytes` at most; its exit status.
int withFileLimit(rlim_t bytes, const std::function<int()>& body) {
    // The hard limit is lowered too, and an ordinary process cannot raise it again, so only a
    // child may take it on.
    const pid_t child = fork();
    if (child == 0) {
        // The test's own output may be a file already past the limit.
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        const rlimit limit{bytes, bytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Growing a file past the limit raises SIGXFSZ, which kills the process by default.
        // Ignored, it lets the write fail with EFBIG instead, the "File too large" of the expected
        // messages.
        signal(SIGXFSZ, SIG_IGN);
        // 99 remains when the body throws, apart from the 0, 1 and 2 the bodies return themselves.
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        _exit(code);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    // A child ended by a signal has no exit status; -1 keeps it from passing for a success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The limit holds for each file by itself, not for the folder's total, so it must let the other
// files of the run fit and stop only the one named in `fails`.
struct FullDiskCase {
    const char* name;
    // The arguments in a fresh folder, the file that fails there and the size limit.
    std::function<std::vector<std::string>(const TempDir&)> args;
    const char* fails;
    rlim_t limit;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
    *out << c.name;
}

class FullDisk : public testing::TestWithParam<FullDiskCase> {};

TEST_P(FullDisk, SaysWhichFileAndLeavesNoneCutShort) {
    const FullDiskCase& c = GetParam();
    TempDir dir;
    writeFile(dir / "film.script", "frames 120\n");
    // A save from an earlier game, for the recording to copy.
    ASSERT_EQ(
        runChild(program({"--headless", "--save", (dir / "old.db").string(), "--frames", "5"}))
            .status,
        0);
    const std::string before = readFile(dir / "old.db");

    const Finished run = runChild(c.args(dir), fileLimit(c.limit));
    const fs::path failed = dir / c.fails;
    EXPECT_EQ(run.status, 2) << run.err;
    // Searched for and not compared whole, since some messages begin with "riffhouse: " and the
    // report's do not.
    EXPECT_NE(run.err.find("cannot write " + failed.string() + ": File too large"),
              std::string::npos)
        << run.err;
    // The first line end must be the last character. An empty stderr would pass here, as both
    // sides wrap to npos, but the check above has already failed on it.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_FALSE(fs::exists(failed)) << "left cut short";
    EXPECT_EQ(readFile(dir / "old.db"), before) << "the save was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Program, FullDisk,
    testing::Values(FullDiskCase{"Screenshot",
                                 [](const TempDir& d) {
                                     // The save s.db is under the same 30000 bytes, so it has to
                                     // stay smaller than that while the picture does not.
                                     return program({"--skip-tutorial", "--save",
                                                     (d / "s.db").string(), "--frames", "5",
                                                     "--screenshot", (d / "shot.png").string()});
                                 },
                                 "shot.png", 30000},
                    FullDiskCase{"Film",
                                 [](const TempDir& d) {
                                     return program({"--script", (d / "film.script").string(),
                                                     "--video", (d / "film.mp4").string(), "--size",
                                                     "270x480"});
                                 },
                                 "film.mp4", 30000},
                    // The copy of the save beside the recording fills the disk before any frame.
                    FullDiskCase{"RecordingsSaveCopy",
                                 [](const TempDir& d) {
                                     // The limit must be below the size of old.db, or the copy
                                     // would succeed and the recording would start.
                                     return program({"--record", (d / "play.script").string(),
                                                     "--save", (d / "old.db").string()});
                                 },
                                 "play.script.save.db", 4096},
                    FullDiskCase{"Report",
                                 [](const TempDir& d) {
                                     return program({"--simulate", "0.02", "--player", "idle",
                                                     "--report", (d / "report").string()});
                                 },
                                 "report/timeline.csv", 500}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FullDisk, ARecordingThatCannotGoOnIsRemovedWithItsSaveCopy) {
    TempDir dir;
    const fs::path script = dir / "play.script";
    app::RecordedStart start;
    // Both files are made by hand before the limit applies; the recorder only learns the copy's
    // name and has to find the "-wal" file from it.
    start.savedCopy = (dir / "play.script.save.db").string();
    writeFile(start.savedCopy, "a save");
    writeFile(start.savedCopy + "-wal", "its journal");
    const int status = withFileLimit(1000, [&] {
        engine::Scene scene;
        // 60 * 600 frames of a sixtieth of a second are 600 seconds, about sixty `frames` lines if
        // nothing stops them. The recorder stands outside the try, so it is destroyed when the
        // body returns, still before the child's _exit.
        app::SessionRecorder recorder(script, start, 1.0f / 60.0f);
        try {
            // Some minutes of frames without input: a `frames` line every ten seconds.
            for (int i = 0; i < 60 * 600; ++i)
                recorder.frame(scene);
        } catch (const platform::OutputFileError& e) {
            return std::string(e.what()) == "cannot write " + script.string() + ": File too large"
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_EQ(status, 0) << "1: the recording never failed; 2: another message";
    EXPECT_FALSE(fs::exists(script));
    EXPECT_FALSE(fs::exists(start.savedCopy));
    EXPECT_FALSE(fs::exists(start.savedCopy + "-wal"));
}

TEST(FullDisk, PreferencesThatCannotBeSavedKeepTheFileAndSaySoOnce) {
    TempDir dir;
    const fs::path path = dir / "preferences.json";
    const std::string before = "{\"sound\": true}\n";
    writeFile(path, before);
    // The old file has 16 bytes, already over the limit of 10. That does no harm, since the limit
    // stops only writing beyond it, not reading or keeping what is there.
    const int status = withFileLimit(10, [&] {
        std::ostringstream log;
        app::PreferencesFile file(path, log);
        platform::Preferences quiet = file.get();
        quiet.sound = false;
        file.set(quiet);
        // The second call must add nothing: the log is compared whole, so a repeated line gives 1.
        file.set(quiet);
        return log.str() == "riffhouse: cannot save the preferences to " + path.string() +
                                ": File too large\n"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(path), before);
    EXPECT_FALSE(fs::exists(path.string() + ".new"));
}

TEST(FullDisk, AnAnalyticsSendThatFailsLeavesNoHalfLine) {
    TempDir dir;
    const fs::path path = dir / "analytics.jsonl";
    const std::string before = "{\"event\":\"earlier\"}\n";
    writeFile(path, before);
    // The earlier line takes 20 bytes, so the limit is 60. The event's name alone has 47
    // characters, more than the 40 left, yet part of its line could still land and would have to
    // be taken back.
    const int status = withFileLimit(before.size() + 40, [&] {
        platform::LocalAnalytics analytics(path, [] { return 0.0; });
        analytics.activate({});
        analytics.reportEvent("a_long_event_name_that_does_not_fit_on_the_disk");
        analytics.sendEventsBuffer();
        return 0;
    });
    // The body returns 0 whatever was sent, so this shows that a failed send throws nothing; a
    // throw would give 99.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(path), before);
}

// Before any frame: a named pipe nobody reads would hang the writer, a device would swallow the
// picture, a folder or a missing folder cannot take it.
TEST(NotAPlainFile, EveryOutputIsRefusedBeforeTheGameStarts) {
    TempDir dir;
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    writeFile(dir / "film.script", "frames 120\n");
    const struct {
        fs::path path;
        std::string why;
    } targets[] = {
        {fifo, "is a named pipe, not a file"},
        {"/dev/null", "is a device, not a file"},
        {"/dev/full", "is a device, not a file"},
        {dir.path(), "is a folder, not a file"},
        {dir / "missing" / "out", "the folder " + (dir / "missing").string() + " does not exist"}};
    // All runs share this save path, and none may create it: its absence shows that the refusal
    // came before the save was opened.
    const fs::path save = dir / "s.db";
    for (const auto& target : targets) {
        const std::string at = target.path.string();
        // The output path stands last in each list, so args[args.size() - 2] in the failure texts
        // is the option it belongs to.
        const std::vector<std::vector<std::string>> runs = {
            program({"--save", save.string(), "--frames", "5", "--screenshot", at}),
            program({"--script", (dir / "film.script").string(), "--video", at}),
            program({"--save", save.string(), "--record", at}),
        };
        for (const auto& args : runs) {
            const Finished run = runChild(args);
            EXPECT_EQ(run.status, 2) << args[args.size() - 2] << ' ' << at << ": " << run.err;
            EXPECT_EQ(run.err, "riffhouse: cannot write " + at + ": " + target.why + "\n")
                << args[args.size() - 2];
            EXPECT_FALSE(fs::exists(save)) << "the game started";
        }
    }
    // The report is a folder of files: one of them a pipe.
    fs::create_directory(dir / "report");
    // Only summary.json is unusable, yet timeline.csv must not appear either: the report's files
    // are checked before the simulation writes the first of them.
    ASSERT_EQ(mkfifo((dir / "report" / "summary.json").c_str(), 0644), 0);
    const Finished report = runChild(
        program({"--simulate", "0.02", "--player", "idle", "--report", (dir / "report").string()}));
    EXPECT_EQ(report.status, 2);
    EXPECT_EQ(report.err, "cannot write " + (dir / "report" / "summary.json").string() +
                              ": is a named pipe, not a file\n");
    EXPECT_FALSE(fs::exists(dir / "report" / "timeline.csv")) << "the simulation ran";
    // Here the pipe stands where the report's folder should be, which has a message of its own.
    const Finished notAFolder =
        runChild(program({"--simulate", "0.02", "--player", "idle", "--report", fifo.string()}));
    EXPECT_EQ(notAFolder.status, 2);
    EXPECT_EQ(notAFolder.err,
              fifo.string() + ": is not a folder (the report is a folder of files)\n");
}

} // namespace
