// `--video` of the first-song film at its own size (1080x1920, 30 fps) on four cores, beside
// the ffmpeg program encoding the same pictures and sound with the same x264 and AAC settings
// on the same cores; and the peak of the film's decoded sound.

#include "tests/app/child_process.hpp"
#include "tests/support/temp_dir.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sched.h>
#include <string>
#include <vector>

namespace {

using testing_support::Child;

double steadyNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Four of the cores this process may run on, as taskset takes them.
std::string fourCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof(allowed), &allowed);
    std::string list;
    int taken = 0;
    for (int c = 0; c < CPU_SETSIZE && taken < 4; ++c)
        if (CPU_ISSET(c, &allowed)) {
            list += (list.empty() ? "" : ",") + std::to_string(c);
            ++taken;
        }
    return list;
}

struct Ran {
    double seconds;
    std::string out;
};

// Runs a program to its end (films take a while); throws when it fails.
Ran run(const std::vector<std::string>& args) {
    const double from = steadyNow();
    Child child(args);
    const bool ended = child.read(Child::Clock::now() + std::chrono::minutes(10));
    if (!ended) child.kill();
    const int status = child.wait();
    if (!ended || status != 0)
        throw std::runtime_error(args[args.size() > 4 ? 4 : 1] + " failed: " + child.err());
    return {steadyNow() - from, child.out()};
}

double peakDecibels(const std::filesystem::path& film, const std::filesystem::path& raw) {
    run({"/usr/bin/env", "ffmpeg", "-v", "error", "-y", "-i", film.string(), "-f", "f32le",
         "-acodec", "pcm_f32le", raw.string()});
    const std::string bytes = testing_support::readFile(raw);
    float peak = 0;
    for (std::size_t i = 0; i + sizeof(float) <= bytes.size(); i += sizeof(float)) {
        float sample = 0;
        std::memcpy(&sample, bytes.data() + i, sizeof(float));
        peak = std::max(peak, std::abs(sample));
    }
    return 20 * std::log10(std::max(peak, 1e-9f));
}

void BM_Film(benchmark::State& state) {
    try {
        const testing_support::TempDir dir;
        const std::string cores = fourCores();
        const std::string script = std::string(RIFFHOUSE_CONTENT_DIR) + "/promo/first_song.script";
        const auto film = dir.path() / "first_song.mp4";
        for (auto _ : state) {
            const Ran filmed =
                run({"/usr/bin/env", "taskset", "-c", cores, RIFFHOUSE_BINARY, "--video",
                     film.string(), "--script", script, "--skip-tutorial"});
            const Ran probed = run({"/usr/bin/env", "ffprobe", "-v", "error", "-show_entries",
                                    "format=duration", "-of", "json", film.string()});
            const double length = std::stod(
                nlohmann::json::parse(probed.out)["format"]["duration"].get<std::string>());
            // The ffmpeg program reads the film's own pictures; its decoding alone is timed
            // too and taken off, so that what remains is its conversion and encoding.
            const std::vector<std::string> ffmpeg{
                "/usr/bin/env", "taskset",  "-c", "ffmpeg", "-v",         "error",
                "-y",           "-threads", "4",  "-i",     film.string()};
            auto with = [&](std::vector<std::string> more) {
                std::vector<std::string> args = ffmpeg;
                args.insert(args.end(), more.begin(), more.end());
                args.insert(args.begin() + 3, cores);
                return args;
            };
            const Ran encoded =
                run(with({"-c:v", "libx264", "-preset", "fast", "-crf", "20", "-g", "60",
                          "-pix_fmt", "yuv420p", "-threads", "4", "-c:a", "aac", "-b:a", "160k",
                          (dir.path() / "again.mp4").string()}));
            const Ran decoded = run(with({"-f", "null", "-"}));
            const double ffmpegSeconds = std::max(encoded.seconds - decoded.seconds, 1e-3);
            state.SetIterationTime(filmed.seconds);
            state.counters["film_s"] = filmed.seconds;
            state.counters["length_s"] = length;
            state.counters["x_length"] = filmed.seconds / length;
            state.counters["ffmpeg_s"] = ffmpegSeconds;
            state.counters["x_ffmpeg"] = filmed.seconds / ffmpegSeconds;
            state.counters["peak_dBFS"] = peakDecibels(film, dir.path() / "sound.raw");
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_Film)->Name("BM_Film/first_song")->Iterations(1)->UseManualTime();

} // namespace
