/*
 * Runs the game inside the browser's animation-frame callback. open() prepares SDL, the canvas and
 * the loading scene, start() registers the callback, and each callback takes the events, plays the
 * fixed steps that are due and draws one picture. The steps run the loading scene until the loader
 * hands over a session; a ScriptRunner then owns it, and the page's queued commands play on it.
 * The callback holds a plain pointer to the PageFrontend, which must therefore stay alive while
 * the loop runs.
 */
#include "app/web/page_frontend.hpp"

#include "app/film/film_view.hpp"
#include "app/frame_clock.hpp"
#include "app/main_scene_loader.hpp"
#include "platform/sdl/key_input.hpp"
#include "platform/sdl/pointer_input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "scene/loading_scene.hpp"

#include <SDL.h>
#include <emscripten.h>
#include <iostream>

namespace app {
namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The page's fonts, put into its file system by the build.
platform::FontFiles pageFonts() {
    return {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf", "/fonts/emoji.txt"};
}

// Events that stand for no scene key give an empty optional and are ignored.
void handleKey(const SDL_Event& e, engine::Keys& keys) {
    if (const std::optional<engine::Key> key = platform::sceneKey(e)) keys.press(*key);
}

} // namespace

struct PageFrontend::State {
    State(SessionFactory factory, WallClock& wallClock, PageCommands::Answer answer)
        : makeSession(std::move(factory)), clock(wallClock), commands(std::move(answer)) {}

    // Kept after loading too, since the runner gets it as well as the loader.
    SessionFactory makeSession;
    // The caller's clock, held by reference: it must outlive the frontend.
    WallClock& clock;
    PageCommands commands;
    std::unique_ptr<SDL_Window, SdlDeleter> window;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer;
    std::unique_ptr<platform::SdlAudio> audio;
    std::unique_ptr<platform::SceneRenderer> draw;
    platform::PointerInput input;
    std::unique_ptr<MainSceneLoader> loader;
    std::unique_ptr<engine::Scene> loading;
    // Once loaded the runner holds the session: the page's commands play on it.
    std::unique_ptr<ScriptRunner> runner;
    FilmView film;
    FrameClock frames;
    // Performance counter at the previous callback, from which the next one measures the elapsed
    // time.
    Uint64 last = 0;
    bool ended = false;
    bool drawn = false; // a picture has been shown
};

std::unique_ptr<PageFrontend> PageFrontend::open(SessionFactory makeSession, WallClock& clock,
                                                 PageCommands::Answer answer) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "riffhouse: cannot open the canvas: " << SDL_GetError() << '\n';
        return nullptr;
    }
    auto s = std::make_unique<State>(std::move(makeSession), clock, std::move(answer));
    // The page's style sizes the canvas; SDL follows it since the window is resizable.
    s->window.reset(SDL_CreateWindow("Riffhouse", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     static_cast<int>(engine::kCanvasWidth),
                                     static_cast<int>(engine::kCanvasHeight),
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (s->window)
        s->renderer.reset(SDL_CreateRenderer(s->window.get(), -1, SDL_RENDERER_ACCELERATED));
    // A failed window ends here too, since the renderer is then never made.
    if (!s->renderer) {
        std::cerr << "riffhouse: cannot draw into the canvas: " << SDL_GetError() << '\n';
        return nullptr;
    }
    s->draw = std::make_unique<platform::SceneRenderer>(s->renderer.get(), pageFonts());
    s->loader = std::make_unique<MainSceneLoader>(s->makeSession);
    s->loading = std::make_unique<engine::Scene>();
    game::buildLoadingScene(*s->loading, *s->loader);
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<PageFrontend>(new PageFrontend(std::move(s)));
}

PageFrontend::PageFrontend(std::unique_ptr<State> state) : s_(std::move(state)) {}

// The order matters: the session and the loading scene go first, then what draws and sounds, then
// the renderer before the window it draws into. SDL_Quit comes last, and the emptied pointers make
// no SDL call after it.
PageFrontend::~PageFrontend() {
    s_->runner.reset();
    s_->loading.reset();
    s_->draw.reset();
    s_->audio.reset();
    s_->renderer.reset();
    s_->window.reset();
    SDL_Quit();
}

void PageFrontend::start() {
    // Taken here so that the time between open() and start() does not count as play.
    s_->last = SDL_GetPerformanceCounter();
    // A rate of 0 ties the callback to the browser's animation frames; false makes this call
    // return at once, so the caller can go on with its own start.
    emscripten_set_main_loop_arg(&PageFrontend::frame, this, 0, false);
}

void PageFrontend::run(int id, std::string_view text) {
    // Only queued here: frame() takes the commands, and only once the runner exists, so those sent
    // during loading wait.
    s_->commands.add(id, text);
}

void PageFrontend::flush() {
    // Without a runner there is no session yet, and so nothing to save.
    if (s_->runner) s_->runner->session().flushSaves();
}

// A save store failure ends the game: it is printed and no further callback comes.
void PageFrontend::frame(void* self) {
    auto* page = static_cast<PageFrontend*>(self);
    try {
        page->frame();
    } catch (const platform::SaveStoreError& e) {
        std::cerr << e.what() << '\n';
        page->stop();
    }
}

void PageFrontend::stop() {
    s_->ended = true;
    emscripten_cancel_main_loop();
}

void PageFrontend::frame() {
    State& s = *s_;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    // The window's size and the renderer's output size differ on a high-density screen, for
    // instance 540 wide against 1080 pixels, so the pointer's geometry needs both.
    SDL_GetWindowSize(s.window.get(), &ww, &wh);
    SDL_GetRendererOutputSize(s.renderer.get(), &ow, &oh);
    const auto screen =
        platform::ScreenGeometry::of({static_cast<float>(ww), static_cast<float>(wh)},
                                     {static_cast<float>(ow), static_cast<float>(oh)});
    engine::Scene& keyed = s.runner ? s.runner->session().scene() : *s.loading;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        s.input.handle(event, screen);
        handleKey(event, keyed.keys());
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed =
        static_cast<double>(now - s.last) / static_cast<double>(SDL_GetPerformanceFrequency());
    s.last = now;
    // May be 0 when the browser calls faster than the game steps; the pointer's input then stays
    // in s.input until a step applies it.
    const int steps = s.frames.stepsDue(elapsed);
    for (int i = 0; i < steps && !s.ended; ++i) {
        if (!s.runner) {
            s.input.apply(s.loading->pointer());
            s.loading->frame(FrameClock::kStep);
            // The finished session moves into the runner, and any steps left in this callback
            // already play the game.
            if (auto ready = s.loader->poll()) {
                s.runner = std::make_unique<ScriptRunner>(s.makeSession, "-", s.commands.out(),
                                                          std::cerr, std::move(ready));
                s.runner->useClock(s.clock);
                s.loading.reset();
            }
            continue;
        }
        GameSession& session = s.runner->session();
        s.input.apply(session.scene().pointer());
        // A command's tap or press comes after the pointer's own state, in the same frame.
        if (!s.commands.take(*s.runner)) {
            // No later callback will save, so the saves are written before the loop is cancelled.
            flush();
            stop();
            return;
        }
        // Asked of the runner again, since a command may have replaced the session that `session`
        // refers to.
        s.runner->session().frame(FrameClock::kStep);
        s.commands.frameDone(*s.runner);
    }
    // Chosen anew: the loading scene that `keyed` may refer to can be gone after the steps.
    engine::Scene& scene = s.runner ? s.runner->session().scene() : *s.loading;
    // The sounds are made after the first picture is shown: making them takes a while, and the
    // browser lets them play only once the player has touched the page anyway.
    if (s.audio)
        s.audio->follow(scene);
    else if (s.drawn)
        s.audio = std::make_unique<platform::SdlAudio>(std::cerr);
    if (s.runner)
        s.film.draw(*s.draw, scene, s.runner->film());
    else
        s.draw->draw(scene);
    SDL_RenderPresent(s.renderer.get());
    // Set after the picture is shown, so the first callback draws, the second makes the sounds and
    // the third starts to follow the scene.
    s.drawn = true;
}

} // namespace app
