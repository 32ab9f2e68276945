// One whole game frame (the update systems inside the engine's frame) on the real main scene,
// headless: nothing is drawn.

#include "bench/scripted_game.hpp"
#include "core/components/songs.hpp"
#include "core/components/ui.hpp"
#include "core/ui_objects.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "songs/rec_menu.hpp"
#include "ui/shop_menu.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// A new game left alone on the play screen.
constexpr const char* kIdle = "frames 2\nwait 1\n";

// Twelve crowd members dance and send coins on each income tick; a recording is started
// right after a tick, tapped into its boost, and the shop's band page is opened on top.
constexpr const char* kBusy = R"(frames 2
set cash 1000000
set fans 8000000
wait 2.05
press RecordButton
press SongLevel1Create
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
tap
press ShopBandButton
)";

struct Busy {
    bool boosting = false;
    bool shopOpen = false;
    std::size_t coins = 0;
    bool all() const { return boosting && shopOpen && coins > 0; }
};

Busy busyState(bench::ScriptedGame& game) {
    Busy b;
    ecs::World& world = game.world();
    const core::UIObjects& ui = *game.session().mainScene().ui;
    const ecs::Entity view = ui.recMenu->GetEntity();
    b.boosting = world.has<core::RecordData>(view) && world.get<core::RecordData>(view).isOnBoost;
    b.shopOpen = ui.shopMenu->bandPage->activeInHierarchy();
    b.coins = world.filter<ecs::Inc<core::ParticleData>>().count();
    return b;
}

// A fresh game in the given state, on a store in memory.
struct Armed {
    platform::RecordingAnalytics analytics;
    std::unique_ptr<bench::ScriptedGame> game;
    explicit Armed(const char* script) {
        game = std::make_unique<bench::ScriptedGame>(":memory:", analytics);
        game->play(script);
    }
};

// Frames the busy state lasts once armed (the same every time: same seed, same script).
int busyFrames() {
    Armed armed(kBusy);
    int frames = 0;
    while (busyState(*armed.game).all()) {
        armed.game->frame();
        ++frames;
    }
    if (frames == 0) throw std::runtime_error("the busy script did not make the game busy");
    return frames;
}

void BM_Frame(benchmark::State& state, bool busy) {
    try {
        const int window = busy ? busyFrames() : 0;
        auto armed = std::make_unique<Armed>(busy ? kBusy : kIdle);
        const Busy at = busyState(*armed->game);
        state.counters["coins"] = static_cast<double>(at.coins);
        state.counters["objects"] =
            static_cast<double>(armed->game->session().scene().objects().size());
        state.counters["entities"] = static_cast<double>(armed->game->world().entityCount());
        if (busy) state.counters["busy_frames"] = window;
        int left = window;
        for (auto _ : state) {
            if (busy && left-- == 0) {
                // The song or the coins ran out: start over, outside the measurement.
                state.PauseTiming();
                armed.reset();
                armed = std::make_unique<Armed>(kBusy);
                left = window - 1;
                state.ResumeTiming();
            }
            armed->game->frame();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK_CAPTURE(BM_Frame, idle, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, busy, true)->Unit(benchmark::kMicrosecond);

} // namespace
