/*
 * Plays the desktop's part towards the game over plain Xlib: builds the command lines that start
 * it, asks a window to close, and records which top-level windows come and go. A close request
 * opens a short connection of its own, while a MappedWindows keeps one open for its lifetime. Its
 * events wait on that connection until `mapped` drains them into two lists, and `first`,
 * `watchFromNow` and `gone` work through that drain. Construct it before starting the game, and
 * call `watchFromNow` before the action whose effect `gone` should see.
 */
#include "tests/app/x_desktop.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace testing_support {
namespace {

// Xlib's error handler takes no user data, so the result passes through this variable; each close
// request clears it first.
bool failed = false;

// A window that is gone is an answer, not a reason to end the tests (Xlib's own handler exits).
int noteFailure(::Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

} // namespace

std::vector<std::string> gameOnDisplay(const std::string& display,
                                       const std::filesystem::path& dir) {
    // The drivers SDL loads at run time keep a few allocations to the end that a sanitizer
    // build would report as leaks.
    return {"/usr/bin/env",
            "DISPLAY=" + display,
            "SDL_AUDIODRIVER=dummy",
            "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0",
            RIFFHOUSE_BINARY,
            "--save",
            (dir / "save.db").string(),
            "--preferences",
            (dir / "preferences.json").string()};
}

std::vector<std::string> recordedGameOnDisplay(const std::string& display,
                                               const std::filesystem::path& dir,
                                               const std::filesystem::path& recording) {
    std::vector<std::string> args = gameOnDisplay(display, dir);
    args.insert(args.end(), {"--record", recording.string(), "--skip-tutorial"});
    return args;
}

bool requestWindowClose(const std::string& display, const std::string& windowId) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    failed = false;
    // The handler is process-wide, not per display, hence the restore at the end.
    const auto previous = XSetErrorHandler(noteFailure);
    const auto window = static_cast<Window>(std::strtoul(windowId.c_str(), nullptr, 10));
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, so the game gets it without selecting anything.
    XSendEvent(x, window, False, NoEventMask, &event);
    // Errors arrive asynchronously: this round trip brings a bad window's error to noteFailure
    // before `failed` is read.
    XSync(x, False);
    XCloseDisplay(x);
    XSetErrorHandler(previous);
    return !failed;
}

struct MappedWindows::Connection {
    ::Display* display = nullptr;
};

MappedWindows::MappedWindows(const std::string& display) : x_(std::make_unique<Connection>()) {
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display) return;
    XSelectInput(x_->display, DefaultRootWindow(x_->display), SubstructureNotifyMask);
    // Once this returns the server has the selection, so a program started afterwards cannot map a
    // window unseen.
    XSync(x_->display, False);
}

MappedWindows::~MappedWindows() {
    if (x_->display) XCloseDisplay(x_->display);
}

bool MappedWindows::watching() const {
    return x_->display != nullptr;
}

std::vector<std::string> MappedWindows::mapped() {
    if (!x_->display) return mapped_;
    XSync(x_->display, False);
    while (XPending(x_->display) > 0) {
        XEvent event;
        XNextEvent(x_->display, &event);
        if (event.type == MapNotify) mapped_.push_back(std::to_string(event.xmap.window));
        if (event.type == UnmapNotify) gone_.push_back(std::to_string(event.xunmap.window));
        if (event.type == DestroyNotify)
            gone_.push_back(std::to_string(event.xdestroywindow.window));
    }
    return mapped_;
}

std::string MappedWindows::first(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (mapped().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return mapped_.empty() ? std::string() : mapped_.front();
}

void MappedWindows::watchFromNow() {
    // Drains events already queued; otherwise an earlier unmap would be read after the clear and
    // count as new.
    mapped();
    gone_.clear();
}

bool MappedWindows::gone(const std::string& window, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto seen = [&] {
        mapped();
        return std::find(gone_.begin(), gone_.end(), window) != gone_.end();
    };
    // Looks before checking the time, so even zero seconds gets one look.
    while (!seen()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace testing_support
