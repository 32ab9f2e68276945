#pragma once
// Runs script commands against a game session, restarting it on the same save store when
// asked. A command starts at once; those that take frames (`frames`, `wait`, `press`, `tap`)
// are done when the frames they need have run. Headless, the runner plays those frames
// itself; in the window the frame loop plays them and tells the runner after each one.

#include "app/film/film_overlay.hpp"
#include "app/game_session.hpp"
#include "app/script.hpp"
#include "app/script_verbs.hpp"
#include "app/wall_clock.hpp"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class ScriptRunner {
public:
    using SessionFactory = std::function<std::unique_ptr<GameSession>()>;

    // Starts on `first` when given, else on a new session from the factory.
    ScriptRunner(SessionFactory factory, std::string file, std::ostream& out, std::ostream& err,
                 std::unique_ptr<GameSession> first = nullptr);

    // A whole script, playing its frames itself (headless, offscreen). Exit status: 0 done, 1
    // an expectation failed, 2 a command could not be carried out. The script stops at the
    // first failure.
    int run(const std::vector<ScriptLine>& lines);
    // One line of a whole script whose frames another loop plays (the window): starts it, or
    // reports its failure on `err` and keeps the status (see `run`). False once the script is
    // to stop: it failed or said `quit`.
    bool play(const ScriptLine& line);
    int status() const { return status_; }
    // The number of the line a whole script stopped at, once one failed.
    std::optional<int> failedLine() const { return failedLine_; }
    const std::string& file() const { return file_; }

    // Commands as they arrive, one line of text each, answered on `out` once done: `ok`, or
    // `error: LINE: what` (the game goes on). `dump` and `show` print their JSON line before
    // their `ok`. Returns false once the game is to end (`quit`).
    bool feed(std::string_view text);
    // A line the caller answered itself (the window's `drawings`): later errors keep their
    // line numbers.
    void countLine() { ++streamLine_; }
    // Headless: plays the frames of the command in hand until it is answered.
    void finish();
    // An answer could not be written (the other end of the pipe has gone): the commands end
    // as at the end of the input. Said once on `err`.
    bool answersLost();
    // The command in hand still waits for frames.
    bool busy() const { return pending_.has_value(); }
    // The window ran one frame of the session: counts it towards the command in hand, and
    // answers the command when that was its last frame.
    void frameDone();
    // Starts one parsed command; throws ScriptError, or ExpectationFailed for an `expect`
    // that does not hold. A caller that plays the frames itself uses busy() and frameDone().
    void start(const ScriptLine& line);
    // The worst outcome of the lines fed so far, as an exit status (see `run`).
    int streamStatus() const { return streamStatus_; }
    bool quitRequested() const { return quit_; }

    GameSession& session() { return *session_; }
    // How many times the session was replaced by a new one (`restart`, a world tour).
    int restarts() const { return restarts_; }
    // The clock the sessions read: `clock S` moves it, and each frame the runner is told of
    // moves it on by the frame time (a system clock moves by itself).
    void useClock(WallClock& clock) { clock_ = &clock; }
    // The frame time of `dt`, for the frames the runner plays.
    float frameTime() const { return dt_; }

    // What the film commands put on top of the game.
    FilmOverlay& film() { return film_; }
    // Called after every frame the runner plays itself, once the film has moved on: a
    // frontend draws it there.
    void onFrame(std::function<void()> drawn) { onFrame_ = std::move(drawn); }
    // Saves the picture last drawn for `shot`; throws std::runtime_error when it cannot. Where
    // nothing is drawn (headless) `shot` does nothing.
    void onShot(std::function<void(const std::string& path)> save) { onShot_ = std::move(save); }

private:
    // What the command in hand waits for: a number of frames, or the game's time to reach a
    // moment.
    struct Pending {
        int number = 0; // the command's line
        int frames = 0;
        std::optional<double> until;
        bool answer = false; // fed as a stream: answered once done
    };

    // How each command runs: the records of script_verbs.cpp name them.
    friend const ScriptVerb* findScriptVerb(std::string_view name);
    void runDt(const ScriptLine& line);
    void runFrames(const ScriptLine& line);
    void runWait(const ScriptLine& line);
    void runPress(const ScriptLine& line);
    void runSet(const ScriptLine& line);
    void runDump(const ScriptLine& line);
    void runShow(const ScriptLine& line);
    void runExpect(const ScriptLine& line);
    void runRestart(const ScriptLine& line);
    void runQuit(const ScriptLine& line);
    void runAd(const ScriptLine& line);
    void runClock(const ScriptLine& line);
    void runKey(const ScriptLine& line);
    void runPace(const ScriptLine& line);
    void runTap(const ScriptLine& line);
    void runHold(const ScriptLine& line);
    void runRelease(const ScriptLine& line);
    void runClick(const ScriptLine& line);
    void runShot(const ScriptLine& line);
    void runCursor(const ScriptLine& line);
    void runCamera(const ScriptLine& line);
    void runCaption(const ScriptLine& line);
    void runFade(const ScriptLine& line);
    void runCrowd(const ScriptLine& line);
    void runBand(const ScriptLine& line);

    void step();
    // A new session on the same store, as `restart` and a world tour's start make.
    void restartSession();
    bool pendingDone() const;
    Pending waitFor(int number, double seconds) const;
    // The command on line `number` waits for that many frames.
    void waitFrames(int number, int frames);
    void setValue(const std::string& what, double value);
    void answer(const std::string& what);
    // How the pointer moves for `tap`, `hold` and `release` at a control or a point.
    struct PointerMove {
        bool down, up, held;
    };
    // Refuses a press while the pointer is held, and a release while it is not.
    void checkHeld(const ScriptLine& line, bool down) const;
    void movePointer(const ScriptLine& line, PointerMove move);
    void setPointer(engine::Vec2 at, PointerMove move);
    // The crowd's and band's moves start now, played in the scene's own clips as the frontend
    // draws them; the scene's time.
    double startMoves();
    // A control a press can reach now, as `press` checks it: its button and its centre.
    std::pair<engine::Button*, engine::Vec2> reachable(const ScriptLine& line,
                                                       const std::string& name);
    // The point that arguments from `first` name: a control's centre (NAME) or X Y.
    engine::Vec2 pointOf(const ScriptLine& line, std::size_t first);

    SessionFactory factory_;
    std::string file_;
    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<GameSession> session_;
    int restarts_ = 0;
    float dt_ = kDefaultFrameSeconds;
    // `pace real`: headless frames keep the clock's pace, each due dt after the one before.
    bool realPace_ = false;
    std::chrono::steady_clock::time_point nextFrameAt_;
    bool quit_ = false;
    std::optional<Pending> pending_;
    WallClock* clock_ = nullptr;
    int streamLine_ = 0;
    ScriptChecker streamChecker_{file_, true};
    int streamStatus_ = 0;
    bool answersLostSaid_ = false;
    int status_ = 0;
    std::optional<int> failedLine_;
    FilmOverlay film_;
    std::function<void()> onFrame_;
    std::function<void(const std::string&)> onShot_;
};

} // namespace app
