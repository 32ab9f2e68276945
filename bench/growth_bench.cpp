// How cost grows: a frame with N particles in flight (a style row's stream, the game's own
// component) and one save into a store that already holds N rows (in memory, so that the disk
// does not hide the table's part).

#include "bench/scripted_game.hpp"
#include "core/components/economy.hpp"
#include "core/components/ui.hpp"
#include "platform/analytics/recording_analytics.hpp"
#include "platform/sqlite/sqlite_save_store.hpp"
#include "ui/point_to_point_particle.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Frames measured per burst: the quickest of the stream's flights lasts longer.
constexpr int kFramesPerBurst = 30;

game::PointToPointParticle* firstStream(engine::Scene& scene) {
    for (engine::Object* o : scene.objects())
        if (auto* stream = o->get<game::PointToPointParticle>()) return stream;
    return nullptr;
}

engine::Object* popularityLabel(ecs::World& world) {
    for (ecs::Entity e : world.each<ecs::Inc<core::PlayViewData>>())
        if (engine::Text* label = world.get<core::PlayViewData>(e).popularity.get())
            return &label->object();
    return nullptr;
}

std::size_t inFlight(ecs::World& world) {
    return world.filter<ecs::Inc<core::ParticleData>>().count();
}

void BM_FrameParticles(benchmark::State& state) {
    try {
        platform::RecordingAnalytics analytics;
        bench::ScriptedGame game(":memory:", analytics);
        game.play("frames 2\nwait 1\n");
        game::PointToPointParticle* stream = firstStream(game.session().scene());
        engine::Object* target = popularityLabel(game.world());
        if (!stream || !target) throw std::runtime_error("no particle stream in the scene");
        stream->count = static_cast<int>(state.range(0));
        int left = 0;
        for (auto _ : state) {
            if (left-- == 0) {
                state.PauseTiming();
                while (inFlight(game.world()) > 0)
                    game.frame();
                if (stream->count > 0) stream->Play(game.world(), *target);
                game.frame(); // the burst's first frame makes the objects' tree anew
                left = kFramesPerBurst - 1;
                state.ResumeTiming();
            }
            game.frame();
        }
        state.counters["in_flight"] = static_cast<double>(inFlight(game.world()));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_FrameParticles)->Arg(0)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SaveRows(benchmark::State& state) {
    auto store = platform::SqliteSaveStore::open(":memory:", nullptr);
    for (int row = 0; row < state.range(0); ++row)
        store->saveInt("row" + std::to_string(row), row);
    int i = 0;
    for (auto _ : state)
        store->saveFloat("cash", static_cast<float>(++i));
}
BENCHMARK(BM_SaveRows)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
