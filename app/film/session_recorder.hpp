#pragma once
// `--record`: what the player does in the window, written as a script that replays the session
// exactly. Every game frame is counted (`dt` and runs of `frames`); a frame in which the
// pointer went down or up becomes `tap`, `hold` or `release` at the control it hit, named when
// its centre takes the press just as the point did, else at the point; a key becomes `key`.
// Replayed headless from the same save and seed, the script passes the same frames through
// the same states; `--video` films it with the cursor where the player pressed.
//
// Lines are written as they happen, in runs of at most ten seconds, so a session that ends in
// a crash still leaves a script of nearly all of it.

#include "platform/engine.hpp"
#include "platform/output_file.hpp"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

// How the session started, for the replay's command line in the script's first lines.
struct RecordedStart {
    std::uint32_t seed = 1;
    bool skipTutorial = false;
    std::string tuning;   // empty: the default
    std::string settings; // empty: the default
    // A copy of the save the session started on; empty when it started on a new game.
    std::string savedCopy;
    double clock = 0; // the wall clock when the session starts, seconds since the epoch
};

class SessionRecorder {
public:
    // Creates the file and writes its first lines. Throws platform::OutputFileError naming the
    // file when it cannot, here or at any later line; the recording and the save copy beside
    // it are then removed, never left cut short.
    SessionRecorder(const std::filesystem::path& path, const RecordedStart& start, float frameTime);
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;
    ~SessionRecorder();

    // Just before each game frame of the session: the pointer and keys as they reach it.
    void frame(engine::Scene& scene);
    // The session is over: the frames not yet written and a `dump` of the last one.
    void finish();

    // Where the save the session starts on is copied: beside the script.
    static std::filesystem::path savedCopyPath(const std::filesystem::path& script);

private:
    void writeRun();
    void write(const std::string& line);
    void dropSavedCopy();

    std::filesystem::path path_;
    std::string savedCopy_;
    platform::OutputFile out_;
    float frameTime_;
    int run_ = 0;              // frames without input not yet written
    std::uint64_t frames_ = 0; // every frame so far
    bool heldSeen_ = false;    // a recorded hold waits for its release
    bool finished_ = false;
};

} // namespace app
