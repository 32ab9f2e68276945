#pragma once
// The game in a browser page: the canvas is the window, drawn once per animation frame of the
// browser (a per-frame callback: the page must return to the browser between frames), with
// touch and mouse as the pointer, sound once the player first touches the page, and script
// commands from the page (PageCommands).

#include "app/game_session.hpp"
#include "app/page_commands.hpp"
#include "app/wall_clock.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace app {

using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

class PageFrontend {
public:
    // Opens the canvas with the loading scene; false (said on stderr) when it cannot.
    static std::unique_ptr<PageFrontend> open(SessionFactory makeSession, WallClock& clock,
                                              PageCommands::Answer answer);
    ~PageFrontend();
    PageFrontend(const PageFrontend&) = delete;
    PageFrontend& operator=(const PageFrontend&) = delete;

    // Runs frames from now on, one per animation frame, until the game ends.
    void start();
    // Script commands from the page.
    void run(int id, std::string_view text);
    // The page is hidden or closed: every save goes to the disk now.
    void flush();

private:
    struct State;
    explicit PageFrontend(std::unique_ptr<State> state);
    static void frame(void* self);
    void frame();
    void stop();

    std::unique_ptr<State> s_;
};

} // namespace app
