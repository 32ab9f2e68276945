#include "app/window_frontend.hpp"

#include "app/frame_clock.hpp"
#include "app/main_scene_loader.hpp"
#include "app/offscreen.hpp"
#include "app/start_refusal.hpp"
#include "app/window_pacer.hpp"
#include "platform/sdl/key_input.hpp"
#include "platform/sdl/pointer_input.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/window_cover.hpp"
#include "platform/sqlite/exit_signals.hpp"
#include "scene/loading_scene.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>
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
// that the session ends as usual (a recording gets its last lines). Other signals that end the
// game write the saves first and then end the process.
class CloseOnSignal {
public:
    bool requested() const { return requested_.load(); }

private:
    static inline std::atomic<bool> requested_{false};
    platform::exit_signals::CloseRequests taken_{[] { requested_.store(true); }};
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

bool quitRequested(const SDL_Event& e) {
    return e.type == SDL_QUIT ||
           (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
}

// Keys for the scene, and F11 for the window.
void handleKey(const SDL_Event& e, engine::Keys& keys, WindowMemory& memory) {
    if (const std::optional<engine::Key> key = platform::sceneKey(e)) keys.press(*key);
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11)
        memory.toggleFullscreen();
}

// The player turned away: the game may be killed from now on without a word.
bool leftForeground(const SDL_Event& e) {
    if (e.type == SDL_APP_WILLENTERBACKGROUND) return true;
    return e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                         e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                         e.window.event == SDL_WINDOWEVENT_HIDDEN);
}

// How much of the window the player sees, from the flags SDL keeps and what the display said
// of covering windows (no round trip to the display).
Showing showingOf(SDL_Window* window, const platform::WindowCover& cover) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if ((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0 || cover.covered())
        return Showing::hidden;
    return (flags & SDL_WINDOW_INPUT_FOCUS) != 0 ? Showing::focused : Showing::unfocused;
}

// After these the picture on screen may be gone or out of shape: it is drawn anew.
bool needsDrawing(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return true;
    default:
        return false;
    }
}

// The window's loop in its pieces: wait for events or the next frame, take the events, play
// the game frames due, draw when a drawing is due and the picture changed. The pieces keep no
// loop of their own, so that a host with its own frame callback can call them in turn.
class FrameLoop {
public:
    struct Parts {
        SDL_Window* window;
        SDL_Renderer* renderer;
        platform::SceneRenderer& draw;
        WindowDriver& driving;
        MainSceneLoader& loader;
        platform::SdlAudio& audio;
        WindowMemory& memory;
    };
    FrameLoop(const Parts& parts, std::unique_ptr<engine::Scene> loading, int frames)
        : p_(parts), loading_(std::move(loading)), frames_(frames),
          ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())),
          start_(SDL_GetPerformanceCounter()), last_(start_) {
        measure();
    }

    bool running() const { return !ended_ && (frames_ < 0 || played_ < frames_); }
    bool ended() const { return ended_; }

    // Sleeps until an event comes or the loop has work; the event is taken with the others.
    void wait() {
        const double seconds = WindowPacer::wait(showing_, clock_.untilNextStep() - sinceLast());
        if (seconds <= 0) return;
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(seconds * 1000.0))) != 0)
            handle(event);
    }

    // The events waiting; false when the player (or a signal) closed the window.
    bool takeEvents(const CloseOnSignal& closing) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        if (quit_ || closing.requested()) return false;
        driving().typed(typed_, keyed());
        typed_ = engine::Keys{};
        p_.memory.frame();
        if (away_ && driving().game()) driving().game()->flushSaves();
        away_ = false;
        showing_ = showingOf(p_.window, cover_);
        p_.driving.figures().showing = showingName(showing_);
        return true;
    }

    // The game frames due since the last call. Input waits in `input_` for the next game
    // frame when none is due.
    void playFrames() {
        const Uint64 now = SDL_GetPerformanceCounter();
        const int steps = clock_.stepsDue(static_cast<double>(now - last_) / ticksPerSecond_,
                                          WindowPacer::mostSteps(showing_));
        last_ = now;
        for (int i = 0; i < steps && running(); ++i, ++played_) {
            input_.apply(driving().pointerFor(keyed()));
            if (!driving().beforeFrame()) {
                ended_ = true;
                break;
            }
            if (GameSession* playing = driving().game()) {
                playing->pauseShownAd(showing_ == Showing::hidden);
                playing->frame(FrameClock::kStep);
                driving().afterFrame();
            } else {
                loading_->frame(FrameClock::kStep);
                if (auto ready = p_.loader.poll()) {
                    driving().begin(std::move(ready));
                    loading_.reset();
                }
            }
            p_.draw.advance(keyed());
        }
        if (steps > 0) {
            p_.audio.follow(keyed());
            changed_ = true;
        }
    }

    // Draws and shows the frame when one is due and it differs from the one on screen.
    void drawIfDue() {
        const double now = secondsSinceStart();
        if (!(changed_ || stale_) || !pacer_.mayDraw(showing_, now)) return;
        changed_ = false;
        engine::Scene& scene = keyed();
        const std::uint64_t look = driving().look(scene);
        if (!stale_ && shown_ && look == *shown_) return;
        driving().draw(scene);
        SDL_RenderPresent(p_.renderer);
        shown_ = look;
        stale_ = false;
        pacer_.drew(now);
        WindowFigures& figures = driving().figures();
        figures.drawn = p_.draw.counts();
        if (figures.drawings++ == 0)
            figures.firstShownAt =
                std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
                    .count();
    }

private:
    WindowDriver& driving() { return p_.driving; }
    // The scene keys and the pointer go to, which is the one drawn: the game, or the loading
    // screen before it.
    engine::Scene& keyed() { return driving().game() ? driving().game()->scene() : *loading_; }

    double secondsSinceStart() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / ticksPerSecond_;
    }
    double sinceLast() const {
        return static_cast<double>(SDL_GetPerformanceCounter() - last_) / ticksPerSecond_;
    }

    // The window's size, taken again only when the window tells of a change.
    void measure() {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(p_.window, &ww, &wh);
        SDL_GetRendererOutputSize(p_.renderer, &ow, &oh);
        screen_ = platform::ScreenGeometry::of({static_cast<float>(ww), static_cast<float>(wh)},
                                               {static_cast<float>(ow), static_cast<float>(oh)});
    }

    void handle(const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT) measure();
        cover_.handle(event);
        stale_ = stale_ || needsDrawing(event);
        quit_ = quit_ || quitRequested(event);
        away_ = away_ || leftForeground(event);
        input_.handle(event, screen_);
        p_.memory.handle(event);
        handleKey(event, typed_, p_.memory);
    }

    Parts p_;
    platform::WindowCover cover_{p_.window};
    std::unique_ptr<engine::Scene> loading_;
    int frames_;
    int played_ = 0;
    bool ended_ = false;
    double ticksPerSecond_;
    Uint64 start_, last_;
    FrameClock clock_;
    WindowPacer pacer_;
    Showing showing_ = Showing::focused;
    platform::PointerInput input_;
    platform::ScreenGeometry screen_;
    engine::Keys typed_;
    bool quit_ = false, away_ = false;
    bool changed_ = true; // frames ran since the last look
    bool stale_ = true;   // the picture on screen must be drawn anew
    std::optional<std::uint64_t> shown_;
};

// The player's own game, not one that a script or commands play.
bool playersOwn(const WindowPlay& play) {
    return play.commands == nullptr && play.script == nullptr;
}

int playInWindow(const SessionFactory& makeSession, int frames,
                 platform::PreferencesStore& preferences, const WindowPlay& play) {
    const auto refuse = [&](const std::string& why) {
        return refuseStart("riffhouse: " + why, playersOwn(play), std::cerr);
    };
    SdlRun sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!sdl.ok()) return refuse(std::string("cannot open a window: ") + SDL_GetError());
    const CloseOnSignal closing;
    // Without a display SDL falls back to a driver that shows nothing: a game nobody can see
    // would play on (and hold the save) until it is killed. Such a driver runs only when asked.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        return refuse("no display found (DISPLAY or WAYLAND_DISPLAY); the window needs one");
    const SDL_Point size = windowSize(preferences.get());
    // Hidden and nameless until its renderer exists: an accelerated renderer makes SDL destroy
    // the window and make it anew, and a desktop (or a tool) that took the first one's id would
    // send its close to a window that is gone.
    WindowPtr window(
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                             (preferences.get().fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!window) return refuse(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), kSmallestWidth, kSmallestHeight);
    WindowMemory memory(window.get(), preferences);
    RendererPtr renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) return refuse(std::string("cannot draw into the window: ") + SDL_GetError());
    SDL_SetWindowTitle(window.get(), "Riffhouse");
    SDL_ShowWindow(window.get());

    // The sound device opens on a thread of its own while the first pictures are drawn; SDL's
    // window and renderer are made first, since their making sets what the opening reads.
    platform::SdlAudio audio(std::cerr);
    platform::SceneRenderer draw(renderer.get());
    MainSceneLoader loader(makeSession);
    auto loading = std::make_unique<engine::Scene>();
    game::buildLoadingScene(*loading, loader);
    WindowDriver driving(makeSession, play, renderer.get(), draw);
    FrameLoop loop({window.get(), renderer.get(), draw, driving, loader, audio, memory},
                   std::move(loading), frames);
    while (loop.running()) {
        if (!loop.takeEvents(closing)) break;
        loop.playFrames();
        loop.drawIfDue();
        if (loop.running()) loop.wait();
    }
    memory.keep();
    // The player sees the game end at once; what remains (the last saves, the sound's thread,
    // the drivers) ends behind it.
    SDL_HideWindow(window.get());
    return driving.finish();
}

int renderOffscreen(const SessionFactory& makeSession, const std::string& path, int frames) {
    Offscreen out(static_cast<int>(engine::kCanvasWidth), static_cast<int>(engine::kCanvasHeight));
    if (!out.ok()) return 2;
    platform::SceneRenderer draw(out.renderer());
    std::unique_ptr<GameSession> session = makeSession();
    for (int i = 0; i < frames; ++i) {
        session->frame(FrameClock::kStep);
        draw.advance(session->scene());
    }
    draw.draw(session->scene());
    SDL_RenderPresent(out.renderer());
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
        return refuseStart(std::string("riffhouse: ") + e.what(), playersOwn(play), std::cerr);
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
