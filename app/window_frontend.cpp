#include "app/window_frontend.hpp"

#include "app/frame_clock.hpp"
#include "app/main_scene_loader.hpp"
#include "app/script_runner.hpp"
#include "platform/sdl/pointer_input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "scene/loading_scene.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <iostream>
#include <string>

namespace app {
namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;

// SDL_Init and SDL_Quit around one run.
class SdlRun {
public:
    explicit SdlRun(Uint32 systems) : ok_(SDL_Init(systems) == 0) {}
    ~SdlRun() { SDL_Quit(); }
    SdlRun(const SdlRun&) = delete;
    SdlRun& operator=(const SdlRun&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The canvas at its own size, or smaller to fit a small display.
SDL_Point windowSize() {
    SDL_Rect usable;
    float k = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0)
        k = std::min({1.0f, static_cast<float>(usable.h) * 0.95f / engine::kCanvasHeight,
                      static_cast<float>(usable.w) * 0.95f / engine::kCanvasWidth});
    return {static_cast<int>(engine::kCanvasWidth * k),
            static_cast<int>(engine::kCanvasHeight * k)};
}

platform::ScreenGeometry geometry(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    return platform::ScreenGeometry::of({static_cast<float>(ww), static_cast<float>(wh)},
                                        {static_cast<float>(ow), static_cast<float>(oh)});
}

bool quitRequested(const SDL_Event& e) {
    return e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Starts commands until one needs frames; false once the commands end the game.
bool takeCommands(ScriptRunner& runner, LineReader& input) {
    while (!runner.busy()) {
        const auto line = input.next(0);
        if (!line) return !input.ended();
        if (!runner.feed(*line)) return false;
    }
    return true;
}

int playInWindow(const SessionFactory& makeSession, int frames, WindowCommands* commands) {
    SdlRun sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok()) {
        std::cerr << "riffhouse: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    // Without a display SDL falls back to a driver that shows nothing; say so unless asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        std::cerr << "riffhouse: no display found; the window cannot be seen\n";
    // The clips are made before the window opens, so that it never shows an empty frame.
    platform::SdlAudio audio(std::cerr);
    const SDL_Point size = windowSize();
    WindowPtr window(SDL_CreateWindow("Riffhouse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::cerr << "riffhouse: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    SDL_SetWindowMinimumSize(window.get(), 270, 480);
    RendererPtr renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::cerr << "riffhouse: cannot draw into the window: " << SDL_GetError() << '\n';
        return 2;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    platform::SceneRenderer draw(renderer.get());
    platform::PointerInput input;
    MainSceneLoader loader(makeSession);
    auto loading = std::make_unique<engine::Scene>();
    game::buildLoadingScene(*loading, loader);
    std::unique_ptr<GameSession> session;
    // With commands the runner holds the session, and a restart replaces it.
    std::unique_ptr<ScriptRunner> runner;
    auto game = [&]() -> GameSession* { return runner ? &runner->session() : session.get(); };
    bool ended = false;

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    FrameClock clock;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int played = 0; !ended && (frames < 0 || played < frames);) {
        const platform::ScreenGeometry screen = geometry(window.get(), renderer.get());
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event)) {
            quit = quit || quitRequested(event);
            input.handle(event, screen);
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = clock.stepsDue(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        // Input waits in `input` for the next game frame when this drawing runs none.
        for (int i = 0; i < steps && (frames < 0 || played < frames); ++i, ++played) {
            input.apply(game() ? game()->scene().pointer() : loading->pointer());
            // A command's tap or press comes after the pointer's own state, in the same frame.
            if (runner && !takeCommands(*runner, commands->input)) {
                ended = true;
                break;
            }
            if (GameSession* playing = game()) {
                playing->frame(FrameClock::kStep);
                if (runner) runner->frameDone();
            } else {
                loading->frame(FrameClock::kStep);
                if (auto ready = loader.poll()) {
                    if (commands)
                        runner = std::make_unique<ScriptRunner>(makeSession, "-", commands->out,
                                                                commands->err, std::move(ready));
                    else
                        session = std::move(ready);
                    loading.reset();
                }
            }
        }
        engine::Scene& scene = game() ? game()->scene() : *loading;
        audio.follow(scene);
        draw.draw(scene);
        SDL_RenderPresent(renderer.get());

        if (!vsync) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < FrameClock::kStep)
                SDL_Delay(static_cast<Uint32>((FrameClock::kStep - spent) * 1000.0));
        }
    }
    const int status = runner ? runner->streamStatus() : 0;
    runner.reset();
    session.reset();
    return status;
}

// A software renderer on a plain surface needs no display and no video driver.
class Offscreen {
public:
    Offscreen()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(engine::kCanvasWidth),
                                                  static_cast<int>(engine::kCanvasHeight), 32,
                                                  SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_.get()) : nullptr) {
        if (!renderer_)
            std::cerr << "riffhouse: cannot render offscreen: " << SDL_GetError() << '\n';
    }
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_.get(); }
    int save(const std::string& path) const {
        if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
            std::cerr << "riffhouse: cannot write " << path << ": " << IMG_GetError() << '\n';
            return 2;
        }
        return 0;
    }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
};

int renderOffscreen(const SessionFactory& makeSession, const std::string& path, int frames) {
    Offscreen out;
    if (!out.ok()) return 2;
    platform::SceneRenderer draw(out.renderer());
    std::unique_ptr<GameSession> session = makeSession();
    // Every frame is drawn, so that particles move as they would on screen.
    for (int i = 0; i < std::max(frames, 1); ++i) {
        if (i < frames) session->frame(FrameClock::kStep);
        draw.draw(session->scene());
        SDL_RenderPresent(out.renderer());
    }
    return out.save(path);
}

int renderOnce(GameSession& session, const std::string& path) {
    Offscreen out;
    if (!out.ok()) return 2;
    platform::SceneRenderer draw(out.renderer());
    draw.draw(session.scene());
    SDL_RenderPresent(out.renderer());
    return out.save(path);
}

} // namespace

int runWindow(const SessionFactory& makeSession, int frames, WindowCommands* commands) {
    try {
        return playInWindow(makeSession, frames, commands);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

int runScreenshot(const SessionFactory& makeSession, const std::string& path, int frames) {
    try {
        return renderOffscreen(makeSession, path, frames);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

int saveScreenshot(GameSession& session, const std::string& path) {
    try {
        return renderOnce(session, path);
    } catch (const platform::FontError& e) {
        std::cerr << "riffhouse: " << e.what() << '\n';
        return 2;
    }
}

} // namespace app
