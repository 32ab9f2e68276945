#pragma once
// Who plays the game in the window besides the player: commands from the standard input as
// they arrive, or a script file that plays first while the player watches; and what is kept
// of the player's own play (`--record`). The frame loop asks it, frame by frame, where the
// player's input goes and what to draw.

#include "app/film/film_view.hpp"
#include "app/film/session_recorder.hpp"
#include "app/game_session.hpp"
#include "app/line_reader.hpp"
#include "app/script.hpp"
#include "app/script_runner.hpp"
#include "app/wall_clock.hpp"
#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace app {

using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

// Script commands that play the game on screen (`--script - --window`): taken as they arrive
// while the window goes on, each answered on `out` once its frames have run (every frame is
// 1/60 s there, whatever `dt` says). The end of the input closes the window.
struct WindowCommands {
    LineReader& input;
    std::ostream& out;
    std::ostream& err;
};

// A script file played in the window (`--window --script FILE`): its lines run while the
// player watches and the player's input is set aside; once they are done (or one fails, which
// is reported on `err`) the game goes on for the player. `quit` closes the window. Ads end as
// they do headless until then, so that a script plays the same on screen and off it.
struct WindowScript {
    const std::vector<ScriptLine>& lines;
    std::string file;
    std::ostream& out;
    std::ostream& err;
};

// What the window did: commands may ask (`drawings`, window only), so that a test sees a
// hidden window rest.
struct WindowFigures {
    long drawings = 0;
    const char* showing = "";
    // When the first picture was shown, in seconds of the machine's steady clock (which every
    // process shares), so that a benchmark that started the program sees its start-up.
    double firstShownAt = 0;
    // What the last picture took (SceneRenderer::DrawCounts).
    platform::SceneRenderer::DrawCounts drawn;
};

struct WindowPlay {
    WindowCommands* commands = nullptr;
    WindowScript* script = nullptr;
    // The sessions' clock, which `clock S` moves; a stepped one moves with the frames.
    WallClock* clock = nullptr;
    // `--record`: the player's frames and presses; the last frame's dump goes to `dumpOut`.
    SessionRecorder* recorder = nullptr;
    std::ostream* dumpOut = nullptr;
};

class WindowDriver {
public:
    WindowDriver(const SessionFactory& makeSession, const WindowPlay& play, SDL_Renderer* window,
                 platform::SceneRenderer& renderer);

    // The game is loaded.
    void begin(std::unique_ptr<GameSession> ready);
    GameSession* game();

    // Keys the player typed since the last frame, for `scene` (the game, or the loading
    // screen before it).
    void typed(const engine::Keys& keys, engine::Scene& scene);
    // Where the player's pointer goes for the next frame of `scene`: its own pointer, or one
    // that nothing reads while a script plays.
    engine::Pointer& pointerFor(engine::Scene& scene);
    // Just before a frame of the game: script lines and commands start, the recorder takes the
    // frame's input. False once they end the game.
    bool beforeFrame();
    void afterFrame();
    // The scene as it stands, with a script's film over the game.
    void draw(const engine::Scene& scene);
    // What draw(scene) would show, summed up without drawing (SceneRenderer::startLook).
    std::uint64_t look(const engine::Scene& scene);
    WindowFigures& figures() { return figures_; }

    // The session ends: the recording's last lines. Exit status of the commands or script.
    int finish();

private:
    bool takeCommands();
    bool takeLines();
    void scriptDone();
    void shot(const std::string& path);

    SessionFactory makeSession_;
    WindowPlay play_;
    SDL_Renderer* window_;
    platform::SceneRenderer& renderer_;
    std::unique_ptr<GameSession> session_;
    // With commands or a script the runner holds the session, and a restart replaces it.
    std::unique_ptr<ScriptRunner> runner_;
    FilmView film_;
    std::size_t nextLine_ = 0;
    bool scriptPlaying_ = false;
    engine::Pointer setAside_;
    std::deque<engine::Key> keys_; // recording: one input a frame, so that each has its line
    WindowFigures figures_;
};

} // namespace app
