#include "app/window_frontend.hpp"

#include "app/frame_clock.hpp"
#include "app/main_scene_loader.hpp"
#include "app/offscreen.hpp"
#include "platform/sdl/pointer_input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "scene/loading_scene.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <string>

namespace app {
namespace {

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;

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

// SIGTERM and SIGINT (Ctrl+C in the terminal) close the window as its close button does, so
// that the session ends as usual (a recording gets its last lines). The save writer's handler,
// which flushes and then lets the signal end the process, holds everywhere else.
class CloseOnSignal {
public:
    CloseOnSignal() {
        struct sigaction action {};
        action.sa_handler = [](int) { requested_.store(true); };
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~CloseOnSignal() {
        for (std::size_t i = 0; i < std::size(kSignals); ++i)
            sigaction(kSignals[i], &previous_[i], nullptr);
    }
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;
    bool requested() const { return requested_.load(); }

private:
    static constexpr int kSignals[] = {SIGTERM, SIGINT};
    static inline std::atomic<bool> requested_{false};
    struct sigaction previous_[std::size(kSignals)] = {};
};

constexpr int kSmallestWidth = 270;
constexpr int kSmallestHeight = 480;

// The size the player left the window at, else the canvas at its own size; either made
// smaller to fit the display.
SDL_Point windowSize(const platform::Preferences& remembered) {
    float w = engine::kCanvasWidth, h = engine::kCanvasHeight;
    if (remembered.windowWidth > 0 && remembered.windowHeight > 0) {
        w = static_cast<float>(std::max(remembered.windowWidth, kSmallestWidth));
        h = static_cast<float>(std::max(remembered.windowHeight, kSmallestHeight));
    }
    SDL_Rect usable;
    float k = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0)
        k = std::min({1.0f, static_cast<float>(usable.h) * 0.95f / h,
                      static_cast<float>(usable.w) * 0.95f / w});
    return {static_cast<int>(w * k), static_cast<int>(h * k)};
}

bool fullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// The size of the window while it is no full screen, and whether it is one, for the next
// start. The size follows the player's resizes; around a switch to or from full screen the
// sizes the system reports belong to the switch (without a window manager they may come
// late), so the windowed size is put back by hand and reports wait a moment.
class WindowMemory {
public:
    WindowMemory(SDL_Window* window, platform::PreferencesStore& preferences)
        : window_(window), preferences_(preferences) {
        const platform::Preferences& p = preferences.get();
        if (fullscreen(window)) {
            width_ = p.windowWidth;
            height_ = p.windowHeight;
        } else {
            SDL_GetWindowSize(window, &width_, &height_);
        }
    }
    void handle(const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
            !fullscreen(window_) && settling_ == 0) {
            width_ = e.window.data1;
            height_ = e.window.data2;
        }
    }
    void frame() {
        if (settling_ > 0) --settling_;
    }
    void toggleFullscreen() {
        const bool leaving = fullscreen(window_);
        SDL_SetWindowFullscreen(window_, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (leaving && width_ > 0 && height_ > 0) SDL_SetWindowSize(window_, width_, height_);
        settling_ = kSettlingFrames;
        keep();
    }
    void keep() {
        platform::Preferences p = preferences_.get();
        p.fullscreen = fullscreen(window_);
        if (width_ > 0 && height_ > 0) {
            p.windowWidth = width_;
            p.windowHeight = height_;
        }
        if (!(p == preferences_.get())) preferences_.set(p);
    }

private:
    static constexpr int kSettlingFrames = 30;
    SDL_Window* window_;
    platform::PreferencesStore& preferences_;
    int width_ = 0, height_ = 0;
    int settling_ = 0;
};

platform::ScreenGeometry geometry(SDL_Window* window, SDL_Renderer* renderer) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    return platform::ScreenGeometry::of({static_cast<float>(ww), static_cast<float>(wh)},
                                        {static_cast<float>(ow), static_cast<float>(oh)});
}

bool quitRequested(const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Keys for the scene; a held key that repeats is no new press (no tapping by holding Space).
void handleKey(const SDL_Event& e, engine::Keys& keys, WindowMemory& memory) {
    if (e.type != SDL_KEYDOWN || e.key.repeat) return;
    switch (e.key.keysym.sym) {
    case SDLK_SPACE:
        keys.press(engine::Key::space);
        break;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        keys.press(engine::Key::escape);
        break;
    case SDLK_F11:
        memory.toggleFullscreen();
        break;
    default:
        break;
    }
}

// The player turned away: the game may be killed from now on without a word.
bool leftForeground(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                         e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                         e.window.event == SDL_WINDOWEVENT_HIDDEN);
}

int playInWindow(const SessionFactory& makeSession, int frames,
                 platform::PreferencesStore& preferences, const WindowPlay& play) {
    SdlRun sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok()) {
        std::cerr << "riffhouse: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    const CloseOnSignal closing;
    // Without a display SDL falls back to a driver that shows nothing; say so unless asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        std::cerr << "riffhouse: no display found; the window cannot be seen\n";
    // The clips are made before the window opens, so that it never shows an empty frame.
    platform::SdlAudio audio(std::cerr);
    const SDL_Point size = windowSize(preferences.get());
    WindowPtr window(SDL_CreateWindow(
        "Riffhouse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
            (preferences.get().fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!window) {
        std::cerr << "riffhouse: cannot open a window: " << SDL_GetError() << '\n';
        return 2;
    }
    SDL_SetWindowMinimumSize(window.get(), kSmallestWidth, kSmallestHeight);
    WindowMemory memory(window.get(), preferences);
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
    WindowDriver driving(makeSession, play, renderer.get(), draw);
    bool ended = false;

    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    FrameClock clock;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int played = 0; !ended && (frames < 0 || played < frames);) {
        const platform::ScreenGeometry screen = geometry(window.get(), renderer.get());
        // Keys wait in the scene for its next frame, as the pointer's input does.
        engine::Scene& keyed = driving.game() ? driving.game()->scene() : *loading;
        SDL_Event event;
        bool quit = false;
        bool away = false;
        engine::Keys typed;
        while (SDL_PollEvent(&event)) {
            quit = quit || quitRequested(event);
            away = away || leftForeground(event);
            input.handle(event, screen);
            memory.handle(event);
            handleKey(event, typed, memory);
        }
        if (quit || closing.requested()) break;
        driving.typed(typed, keyed);
        memory.frame();
        if (away && driving.game()) driving.game()->flushSaves();

        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = clock.stepsDue(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        // Input waits in `input` for the next game frame when this drawing runs none.
        for (int i = 0; i < steps && (frames < 0 || played < frames); ++i, ++played) {
            input.apply(driving.pointerFor(driving.game() ? driving.game()->scene() : *loading));
            if (!driving.beforeFrame()) {
                ended = true;
                break;
            }
            if (GameSession* playing = driving.game()) {
                playing->frame(FrameClock::kStep);
                driving.afterFrame();
            } else {
                loading->frame(FrameClock::kStep);
                if (auto ready = loader.poll()) {
                    driving.begin(std::move(ready));
                    loading.reset();
                }
            }
        }
        engine::Scene& scene = driving.game() ? driving.game()->scene() : *loading;
        audio.follow(scene);
        driving.draw(scene);
        SDL_RenderPresent(renderer.get());

        if (!vsync) {
            const double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
            if (spent < FrameClock::kStep)
                SDL_Delay(static_cast<Uint32>((FrameClock::kStep - spent) * 1000.0));
        }
    }
    memory.keep();
    return driving.finish();
}

int renderOffscreen(const SessionFactory& makeSession, const std::string& path, int frames) {
    Offscreen out(static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));
    if (!out.ok()) return 2;
    platform::SceneRenderer draw(out.renderer());
    std::unique_ptr<GameSession> session = makeSession();
    // Every frame is drawn, so that particles move as they would on screen.
    for (int i = 0; i < std::max(frames, 1); ++i) {
        if (i < frames) session->frame(FrameClock::kStep);
        draw.draw(session->scene());
        SDL_RenderPresent(out.renderer());
    }
    if (!out.savePng(path)) {
        std::cerr << "riffhouse: cannot write " << path << ": " << IMG_GetError() << '\n';
        return 2;
    }
    return 0;
}

} // namespace

int runWindow(const SessionFactory& makeSession, int frames,
              platform::PreferencesStore& preferences, const WindowPlay& play) {
    try {
        return playInWindow(makeSession, frames, preferences, play);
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

} // namespace app
