/*
 * Decides, frame by frame, whether the player, a script or incoming commands drive the game.
 * begin() gives the loaded session either to a ScriptRunner or to session_, and game() hides which
 * one holds it. For each frame the loop routes the input with typed() and pointerFor(), calls
 * beforeFrame(), plays the frame and calls afterFrame(); look() and draw() then serve the picture.
 * A false from beforeFrame() ends the game, and finish() closes the session and gives the exit
 * status.
 */
#include "app/window_driver.hpp"

#include "app/dump.hpp"
#include "app/frame_clock.hpp"
#include "app/png_file.hpp"

#include <fmt/format.h>
#include <ostream>
#include <stdexcept>

namespace app {

WindowDriver::WindowDriver(const SessionFactory& makeSession, const WindowPlay& play,
                           SDL_Renderer* window, platform::SceneRenderer& renderer)
    : makeSession_(makeSession), play_(play), window_(window), renderer_(renderer),
      scriptPlaying_(play.script != nullptr) {}

void WindowDriver::begin(std::unique_ptr<GameSession> ready) {
    // Commands win over a script when both are set.
    if (play_.commands) {
        runner_ = std::make_unique<ScriptRunner>(makeSession_, "-", play_.commands->out,
                                                 play_.commands->err, std::move(ready));
    } else if (play_.script) {
        runner_ =
            std::make_unique<ScriptRunner>(makeSession_, play_.script->file, play_.script->out,
                                           play_.script->err, std::move(ready));
    } else {
        session_ = std::move(ready);
    }
    if (!runner_) return;
    // The callback keeps `this`, which is sound because the driver owns the runner.
    runner_->onShot([this](const std::string& path) { shot(path); });
    if (play_.clock) runner_->useClock(*play_.clock);
}

GameSession* WindowDriver::game() {
    // Null until begin() has run, which callers take as still loading.
    return runner_ ? &runner_->session() : session_.get();
}

void WindowDriver::typed(const engine::Keys& keys, engine::Scene& scene) {
    if (scriptPlaying_) return;
    for (int i = 0; i < engine::kKeyCount; ++i) {
        const auto k = static_cast<engine::Key>(i);
        if (!keys.pressed(k)) continue;
        // Only the game's keys are queued for the recorder; the loading screen gets its keys
        // directly.
        if (play_.recorder && game())
            keys_.push_back(k);
        else
            scene.keys().press(k);
    }
}

engine::Pointer& WindowDriver::pointerFor(engine::Scene& scene) {
    return scriptPlaying_ ? setAside_ : scene.pointer();
}

bool WindowDriver::beforeFrame() {
    GameSession* playing = game();
    if (!playing) return true;
    if (play_.recorder) {
        // A key waits for a frame of its own, without a press of the pointer.
        const engine::Pointer& p = playing->scene().pointer();
        // Three keys typed at once go out on three successive frames; a frame with a pointer press
        // or release holds the queue back.
        if (!keys_.empty() && !p.down && !p.up) {
            playing->scene().keys().press(keys_.front());
            keys_.pop_front();
        }
        // Comes after the key is pressed, so that the recorder sees it in this frame.
        play_.recorder->frame(playing->scene());
    }
    // A command's tap or press comes after the pointer's own state, in the same frame.
    if (play_.commands) return takeCommands();
    if (scriptPlaying_) return takeLines();
    return true;
}

void WindowDriver::afterFrame() {
    if (runner_) {
        runner_->frameDone(); // starts a world tour itself
        return;
    }
    if (play_.clock) play_.clock->advance(FrameClock::kStep);
    if (session_->restartDue()) {
        // The old session is shut down and destroyed before the factory runs, so the two never
        // exist side by side.
        session_->shutdown();
        session_.reset();
        session_ = makeSession_();
    }
}

bool WindowDriver::takeCommands() {
    if (runner_->answersLost()) return false;
    // Lines run back to back until one keeps the runner busy with frames; the next is read only
    // when those have run.
    while (!runner_->busy()) {
        const auto line = play_.commands->input.next(0);
        // No line waiting lets the game go on; only the end of the input closes it.
        if (!line) return !play_.commands->input.ended();
        if (*line == "drawings") {
            // This command is answered here, where the figures are, so the runner must be told to
            // count its line.
            runner_->countLine();
            play_.commands->out << fmt::format(
                                       R"({{"drawings":{},"showing":"{}","firstShownAt":{:.6f},)"
                                       R"("copies":{},"triangles":{},"batches":{}}})",
                                       figures_.drawings, figures_.showing, figures_.firstShownAt,
                                       figures_.drawn.copies, figures_.drawn.triangles,
                                       figures_.drawn.batches)
                                << '\n'
                                << std::flush;
            continue;
        }
        if (!runner_->feed(*line)) return false;
    }
    return true;
}

bool WindowDriver::takeLines() {
    const std::vector<ScriptLine>& lines = play_.script->lines;
    while (!runner_->busy() && nextLine_ < lines.size()) {
        // The index moves on before the line plays, so a line that takes many frames is not
        // started again on the next one.
        if (runner_->play(lines[nextLine_++])) continue;
        if (runner_->quitRequested()) return false;
        nextLine_ = lines.size(); // a failed line ends the script, not the game
    }
    // Waits for the last line's frames too before the player gets control.
    if (!runner_->busy() && nextLine_ >= lines.size()) scriptDone();
    return true;
}

void WindowDriver::scriptDone() {
    // From here on typed() and pointerFor() pass the player's input to the scene, and
    // beforeFrame() takes no more lines.
    scriptPlaying_ = false;
    runner_->film().reset();
    runner_->session().adsService().setPlayerCloses(true);
}

void WindowDriver::draw(const engine::Scene& scene) {
    // Compared by address: the film belongs to the runner's game, so the loading scene is drawn
    // without it.
    if (runner_ && &scene == &runner_->session().scene())
        film_.draw(renderer_, scene, runner_->film());
    else
        renderer_.draw(scene);
}

std::uint64_t WindowDriver::look(const engine::Scene& scene) {
    renderer_.startLook();
    // Goes through the same draw(), so a change in the film alters the sum as well.
    draw(scene);
    return renderer_.endLook();
}

void WindowDriver::shot(const std::string& path) {
    // The frame as it stands, drawn for the picture; the window draws it again to show it.
    draw(runner_->session().scene());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window_, &w, &h);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each step runs only if the one before it succeeded.
    const bool saved = picture &&
                       SDL_RenderReadPixels(window_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                            picture->pixels, picture->pitch) == 0 &&
                       writePng(picture, path);
    // Read before the surface is freed, while the message still belongs to the failure.
    const std::string why = SDL_GetError();
    if (picture) SDL_FreeSurface(picture);
    if (!saved) throw std::runtime_error("cannot write " + path + ": " + why);
}

int WindowDriver::finish() {
    // The recording's end and the dump need the live session, and the status needs the runner, so
    // both are taken before the resets. A game that never finished loading gives neither and
    // returns 0.
    if (play_.recorder && game()) {
        play_.recorder->finish();
        if (play_.dumpOut) *play_.dumpOut << dumpState(*game()).dump() << '\n' << std::flush;
    }
    int status = 0;
    if (runner_) status = play_.commands ? runner_->streamStatus() : runner_->status();
    runner_.reset();
    session_.reset();
    return status;
}

} // namespace app
