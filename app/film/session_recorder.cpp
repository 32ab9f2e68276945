#include "app/film/session_recorder.hpp"

#include "app/controls.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace app {
namespace {

// Ten seconds of frames at most in one `frames` line, so that little is lost to a crash.
constexpr int kLongestRun = 600;

// A name that reads back as one word of a script line.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f && c != '#' && c != '"';
    });
}

// The control the pointer hit, by its name when a press at its centre lands on it just as the
// point did; else the point.
std::string where(engine::Scene& scene, engine::Vec2 at) {
    if (engine::Button* hit = scene.hitTest(at)) {
        engine::Object& control = hit->object();
        const engine::Rect r = control.worldRect();
        const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (plainName(control.name()) && findControl(scene, control.name()) == &control &&
            r.w > 0 && r.h > 0 && scene.hitTest(centre) == hit)
            return control.name();
    }
    // The shortest decimals that read back as the very same floats.
    return fmt::format("{} {}", at.x, at.y);
}

} // namespace

std::filesystem::path SessionRecorder::savedCopyPath(const std::filesystem::path& script) {
    return std::filesystem::path(script.string() + ".save.db");
}

SessionRecorder::SessionRecorder(const std::filesystem::path& path, const RecordedStart& start,
                                 float frameTime)
    : path_(path), savedCopy_(start.savedCopy), out_(path), frameTime_(frameTime) {
    std::string replay = fmt::format("riffhouse --headless --seed {}", start.seed);
    if (start.skipTutorial) replay += " --skip-tutorial";
    if (!start.tuning.empty()) replay += " --tuning '" + start.tuning + "'";
    if (!start.settings.empty()) replay += " --settings '" + start.settings + "'";
    write("# A Riffhouse session recorded in the window.");
    if (start.savedCopy.empty()) {
        write("# It began on a new game. Replay it on a new save file:");
        write("#   " + replay + " --save /tmp/replay.db --script " + path.filename().string());
    } else {
        write("# It began on the save copied to " +
              std::filesystem::path(start.savedCopy).filename().string() +
              ". Replay it on a copy of that:");
        write("#   cp " + std::filesystem::path(start.savedCopy).filename().string() +
              " /tmp/replay.db");
        write("#   " + replay + " --save /tmp/replay.db --script " + path.filename().string());
    }
    write("# The last line prints the state the session ended in, as the window printed it.");
    write(fmt::format("dt {}", frameTime_));
    // The clock moved with the frames; the replay's starts where the session's did.
    write(fmt::format("clock at {}", start.clock));
    // The window waits for the player to close each ad; so does the replay.
    write("ad player");
    // A film of the replay shows where the player pressed.
    write("cursor show");
}

SessionRecorder::~SessionRecorder() {
    // Play that ended another way (a failed save) keeps the script of what was played.
    if (finished_ || !out_.open()) return;
    try {
        out_.finish();
    } catch (...) {
        dropSavedCopy();
    }
}

void SessionRecorder::dropSavedCopy() {
    // The copy replays nothing without the script.
    if (savedCopy_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(savedCopy_, ignored);
    std::filesystem::remove(savedCopy_ + "-wal", ignored);
}

void SessionRecorder::write(const std::string& line) {
    try {
        out_.write(line + '\n');
    } catch (const platform::OutputFileError&) {
        dropSavedCopy();
        throw;
    }
}

void SessionRecorder::writeRun() {
    if (run_ > 0) write(fmt::format("frames {}", run_));
    run_ = 0;
}

namespace {

// The key of the frame as a line; the driver gives each key a frame of its own.
std::string keyLine(const engine::Keys& keys) {
    for (int i = 0; i < engine::kKeyCount; ++i)
        if (keys.pressed(static_cast<engine::Key>(i)))
            return std::string("key ") + engine::keyName(static_cast<engine::Key>(i));
    return "";
}

} // namespace

void SessionRecorder::frame(engine::Scene& scene) {
    const engine::Pointer& p = scene.pointer();
    const engine::Keys& keys = scene.keys();
    std::string input;
    const std::string key = keyLine(keys);
    if (!key.empty())
        input = key;
    else if (p.down && p.up)
        input = "tap " + where(scene, p.position);
    else if (p.down)
        input = "hold " + where(scene, p.position);
    // A release whose press came before the session did (on the loading screen) has no
    // hold to end.
    else if (p.up && heldSeen_)
        input = "release " + where(scene, p.position);
    if (p.down) heldSeen_ = !p.up;
    if (p.up) heldSeen_ = false;
    ++frames_;
    if (input.empty()) {
        if (++run_ >= kLongestRun) writeRun();
        return;
    }
    writeRun();
    write(fmt::format("{:<40} # {:.2f} s", input, static_cast<double>(frames_) * frameTime_));
}

void SessionRecorder::finish() {
    if (finished_) return;
    finished_ = true;
    writeRun();
    write("dump");
    try {
        out_.finish();
    } catch (const platform::OutputFileError&) {
        dropSavedCopy();
        throw;
    }
}

} // namespace app
