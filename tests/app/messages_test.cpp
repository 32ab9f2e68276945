// A file the game cannot use is refused with one line that names the real cause, not what the
// library underneath happened to say; a byte order mark at the start of a text file is no fault.

#include "app/preferences_file.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::Finished;
using testing_support::readFile;
using testing_support::runChild;
using testing_support::TempDir;
using testing_support::writeFile;

// Each case gets a fresh folder, sets up one bad or unusual file there and returns the text it
// provoked, which the single test compares whole with the expected text. The text comes from the
// program run as a child, from the save store opened in a forked process without root rights, or
// from a PreferencesFile logging to a string stream. Side findings, such as a wrong exit status or
// a file left beside the save, are put into that same text, so one comparison catches them too.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// What stderr said, or "exit N: ..." when the run did not end as `wanted`.
std::string said(const Finished& run, int wanted) {
    if (run.status != wanted) return "exit " + std::to_string(run.status) + ": " + run.err;
    return run.err;
}

// Each of these saves must be refused with status 2; any other status comes back with the "exit N:
// " prefix and matches no expected text.
std::string headless(const fs::path& save) {
    return said(
        runChild({RIFFHOUSE_BINARY, "--headless", "--save", save.string(), "--frames", "3"}), 2);
}

// The save store's refusal of `path`, opened by an ordinary user (root may write anything).
std::string openedAsAUser(const fs::path& path) {
    // Giving up root cannot be undone, so it happens in a forked child; the message returns
    // through a pipe because the child's memory is its own.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        std::string what = "(opened)";
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group. A test run by an ordinary user skips both calls.
        if (geteuid() == 0 &&
            (setgid(testing_support::kNobody) != 0 || setuid(testing_support::kNobody) != 0))
            what = "(no ordinary user)";
        else
            try {
                platform::SqliteSaveStore::open(path, nullptr);
            } catch (const platform::SaveStoreError& e) {
                what = e.what();
            }
        const ssize_t written = write(pipeFds[1], what.data(), what.size());
        // _exit ends the child here, without flushing the output buffers it copied from the parent
        // or going on with the tests as a second runner.
        _exit(written == static_cast<ssize_t>(what.size()) ? 0 : 1);
    }
    // The parent must drop its own writing end, or the read below would never see the end of the
    // pipe and would wait forever.
    close(pipeFds[1]);
    std::string what;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        what.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    // The exception text has no line end of its own; adding one lets the expected text end like a
    // line on stderr.
    return what + "\n";
}

// The name becomes part of the gtest name, so it must be unique and made of letters and digits.
struct MessageCase {
    const char* name;
    // Sets the case up in the folder and returns what was said.
    std::function<std::string(const TempDir&)> run;
    // In the folder's terms: {dir} stands for its path.
    std::string wanted;
};

// gtest finds this by argument type and shows the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

std::string inFolder(std::string text, const fs::path& dir) {
    // With the folder /tmp/x, "{dir}/saves" becomes "/tmp/x/saves". The search starts over after
    // each replacement, so the path itself must not contain "{dir}".
    for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
        text.replace(at, 5, dir.string());
    return text;
}

class Messages : public testing::TestWithParam<MessageCase> {};

TEST_P(Messages, NameTheRealCause) {
    const MessageCase& c = GetParam();
    TempDir dir;
    EXPECT_EQ(c.run(dir), inFolder(c.wanted, dir.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, Messages,
    testing::Values(
        MessageCase{
            "ReadOnlyFolderWithAWritableSave",
            [](const TempDir& d) {
                const fs::path folder = d / "saves";
                fs::create_directory(folder);
                // The returned store is a temporary, gone at the end of this statement, so the
                // save is written and closed before the permissions change.
                platform::SqliteSaveStore::open(folder / "save.db", nullptr)->saveInt("songs", 5);
                for (const char* file : {"save.db", "save.db.lock"})
                    fs::permissions(folder / file, fs::perms::all);
                // The other user needs search permission on the outer folder to get as far as the
                // save at all.
                fs::permissions(d.path(), fs::perms::others_exec, fs::perm_options::add);
                // This leaves 0555: anyone may list and enter the folder, nobody but root may
                // create a file in it. The save and its lock stay writable, so the folder is the
                // only obstacle.
                fs::permissions(folder, fs::perms::all & ~fs::perms::owner_write &
                                            ~fs::perms::group_write & ~fs::perms::others_write);
                const std::string what = openedAsAUser(folder / "save.db");
                // Write permission comes back so that the folder's contents can be deleted
                // afterwards.
                fs::permissions(folder, fs::perms::owner_all);
                return what;
            },
            "The folder {dir}/saves of the save file {dir}/saves/save.db is read-only "
            "(the game keeps a journal beside the save)\n"},
        MessageCase{"NamedPipeAsTheSave",
                    [](const TempDir& d) {
                        mkfifo((d / "save.db").c_str(), 0644);
                        const std::string what = headless(d / "save.db");
                        // A refusal must come before the lock is made; a leftover lock lengthens
                        // the text and fails the case.
                        return what + (fs::exists(d / "save.db.lock") ? "(a lock beside)" : "");
                    },
                    "The save file {dir}/save.db is a named pipe, not a file\n"},
        // Through a link, so that nothing lands in /dev should it be written.
        MessageCase{
            "DeviceAsTheSave",
            [](const TempDir& d) {
                fs::create_symlink("/dev/null", d / "save.db");
                const std::string what = headless(d / "save.db");
                for (const char* beside : {"save.db.lock", "save.db-wal", "save.db-journal"})
                    if (fs::exists(d / beside)) return what + "(" + beside + " beside)";
                return what;
            },
            "The save file {dir}/save.db is a device, not a file\n"},
        MessageCase{"FolderAsTheSave",
                    [](const TempDir& d) {
                        fs::create_directory(d / "save.db");
                        return headless(d / "save.db");
                    },
                    "The save file {dir}/save.db is a folder, not a file\n"},
        MessageCase{"ConfigFolderThatIsAFile",
                    [](const TempDir& d) {
                        // XDG_CONFIG_HOME naming a file.
                        writeFile(d / "config", "");
                        std::ostringstream log;
                        app::PreferencesFile preferences(
                            d / "config" / "riffhouse" / "preferences.json", log);
                        // The folder riffhouse cannot be made below a plain file. The message has
                        // to name config, the file in the way, and not just the path that failed.
                        preferences.set({});
                        return log.str();
                    },
                    "riffhouse: cannot save the preferences to "
                    "{dir}/config/riffhouse/preferences.json: {dir}/config is a file, not a "
                    "folder\n"},
        MessageCase{"RecordingIntoAMissingFolder",
                    [](const TempDir& d) {
                        return said(
                            runChild({RIFFHOUSE_BINARY, "--save", (d / "save.db").string(),
                                      "--record", (d / "missing" / "play.script").string()}),
                            2);
                    },
                    "riffhouse: cannot write {dir}/missing/play.script: the folder "
                    "{dir}/missing does not exist\n"},
        // A byte order mark before the first line of each text the program reads.
        MessageCase{"ByteOrderMarks",
                    [](const TempDir& d) {
                        const fs::path content(RIFFHOUSE_CONTENT_DIR);
                        writeFile(d / "tuning.json",
                                  kByteOrderMark + readFile(content / "tuning.json"));
                        // The command line names only tuning.json; the settings lie beside it
                        // under their usual name.
                        writeFile(d / "settings.json",
                                  kByteOrderMark + readFile(content / "settings.json"));
                        writeFile(d / "play.script", std::string(kByteOrderMark) + "wait 1\n");
                        writeFile(d / "preferences.json",
                                  std::string(kByteOrderMark) + "{\"music\": false}\n");
                        std::ostringstream log;
                        const app::PreferencesFile preferences(d / "preferences.json", log);
                        const Finished run =
                            runChild({RIFFHOUSE_BINARY, "--save", (d / "save.db").string(),
                                      "--tuning", (d / "tuning.json").string(), "--script",
                                      (d / "play.script").string()});
                        // Three results are joined and all must be empty: a run that ends with 0
                        // and a silent stderr, a silent log, and music read as off, which proves
                        // the preferences were parsed and not replaced by defaults.
                        return said(run, 0) + log.str() +
                               (preferences.get().music ? "(the music stayed on)" : "");
                    },
                    ""}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
