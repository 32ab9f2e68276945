#pragma once
// What a desktop does with the game's window beyond xdotool: it sees each window that is mapped,
// and its close button sends a WM_DELETE_WINDOW message (xdotool's windowclose destroys the
// window instead, which no desktop does to a running program).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// Windows are named by their ids as xdotool prints them (decimal).

// The game's command line for a window on `display`, with its save and preferences in `dir`
// and no sound device.
std::vector<std::string> gameOnDisplay(const std::string& display,
                                       const std::filesystem::path& dir);
// The same game past the tutorial, writing what it takes as the script `recording`.
std::vector<std::string> recordedGameOnDisplay(const std::string& display,
                                               const std::filesystem::path& dir,
                                               const std::filesystem::path& recording);

// Sends the close to the window on the display; false when the display cannot be reached or
// has no such window.
bool requestWindowClose(const std::string& display, const std::string& windowId);

// The top-level windows mapped on a display from its construction on, as a window manager sees
// them.
class MappedWindows {
public:
    explicit MappedWindows(const std::string& display);
    ~MappedWindows();
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;

    bool watching() const;
    // Every window mapped so far, in order; one mapped twice is listed twice.
    std::vector<std::string> mapped();
    // The first window mapped since the watch began, waiting up to `seconds` for one; empty when
    // none came. Unlike a search by name it never trips over the windows that SDL makes and
    // destroys while it starts.
    std::string first(double seconds);
    // From now on `gone` counts only what happens next.
    void watchFromNow();
    // Whether the window was unmapped or destroyed since `watchFromNow`, waiting up to
    // `seconds` for it.
    bool gone(const std::string& window, double seconds);

private:
    struct Connection;
    std::unique_ptr<Connection> x_;
    std::vector<std::string> mapped_;
    std::vector<std::string> gone_; // unmapped or destroyed
};

} // namespace testing_support
