/*
 * Keeps the runs of the benchmark program while the usual console report goes on, then prints one
 * table that holds them against fixed bounds. ReportRuns files runs under their full names and
 * notes the order in which names first came. Finalize walks that order, strips the option suffixes
 * from a name and prints a row for each entry of the target list whose prefix fits. A row's value
 * goes through measured(), the entry's scale and a median before it meets the bound. A benchmark
 * that fits no entry gets no row.
 */
#include "bench/target_table.hpp"

#include <algorithm>
#include <fmt/core.h>
#include <functional>
#include <optional>

namespace bench {
namespace {

// The times come from the run itself, while itemsPerSecond and counter are looked up among its
// counters and may be absent.
enum class Measure { itemsPerSecond, cpuTime, realTime, counter };

struct Target {
    std::string prefix; // benchmarks whose name starts with it
    Measure measure;
    std::string counter;         // for Measure::counter
    std::optional<double> bound; // in the unit below; none: shown without a target
    bool atLeast;                // the bound is a floor, else a ceiling
    double scale;                // measured value × scale = value in the unit
    std::string unit;
};

// Entries are filled by position, so their values must follow the order of Target's fields. For a
// benchmark that fits several entries, the order here is the order of its rows.
const std::vector<Target>& targets() {
    static const std::vector<Target> list{
        {"BM_RequestChurn/", Measure::itemsPerSecond, "", 20, true, 1e-6, "M requests/s"},
        {"BM_FilterIterate/", Measure::itemsPerSecond, "", 150, true, 1e-6, "M entities/s"},
        {"BM_TagToggle/", Measure::itemsPerSecond, "", 70, true, 1e-6, "M operations/s"},
        {"BM_TagToggleFiltered/", Measure::itemsPerSecond, "", 70, true, 1e-6, "M operations/s"},
        {"BM_Frame/idle", Measure::cpuTime, "", std::nullopt, false, 1e6, "us CPU"},
        {"BM_Frame/busy", Measure::cpuTime, "", 20, false, 1e6, "us CPU"},
        {"BM_FrameParticles/", Measure::cpuTime, "", std::nullopt, false, 1e6, "us CPU"},
        {"BM_HeadlessHour/", Measure::counter, "x_real_time", 10000, true, 1, "x real time"},
        {"BM_Save/", Measure::counter, "median_us", 2, false, 1, "us median"},
        {"BM_Save/", Measure::counter, "p99_us", 20, false, 1, "us p99"},
        {"BM_SaveStep", Measure::counter, "median_us", std::nullopt, false, 1, "us median, disk"},
        {"BM_SaveStep", Measure::counter, "p99_us", std::nullopt, false, 1, "us p99, disk"},
        {"BM_SyncedWrite", Measure::counter, "median_us", std::nullopt, false, 1,
         "us median, disk"},
        {"BM_SaveRows/", Measure::cpuTime, "", std::nullopt, false, 1e6, "us CPU, no disk"},
        {"BM_Startup/", Measure::realTime, "", 200, false, 1e3, "ms"},
        {"BM_LongSession", Measure::counter, "peak_MB_1h", std::nullopt, false, 1, "MB peak, 1 h"},
        {"BM_LongSession", Measure::counter, "peak_MB_10h", std::nullopt, false, 1,
         "MB peak, 10 h"},
        {"BM_LongSession", Measure::counter, "peak_MB_40h", std::nullopt, false, 1,
         "MB peak, 40 h"},
        {"BM_LongSession", Measure::counter, "growth_MB_1h_to_40h", 1, false, 1, "MB more at 40 h"},
        {"BM_Window/focused", Measure::counter, "cpu_pct", std::nullopt, false, 1, "% of a core"},
        {"BM_Window/unfocused", Measure::counter, "cpu_pct", std::nullopt, false, 1, "% of a core"},
        {"BM_Window/welcome_panel", Measure::counter, "cpu_pct", std::nullopt, false, 1,
         "% of a core"},
        {"BM_Window/welcome_panel", Measure::counter, "x_reference", 1.3, false, 1, "x reference"},
        {"BM_Window/", Measure::counter, "reference_cpu_pct", std::nullopt, false, 1,
         "% reference"},
        {"BM_Window/focused", Measure::counter, "x_reference", 1.3, false, 1, "x reference"},
        {"BM_Window/unfocused", Measure::counter, "drawings_per_s", 30, false, 1, "drawings/s"},
        {"BM_Window/hidden", Measure::counter, "cpu_pct", 1, false, 1, "% of a core"},
        {"BM_Window/hidden", Measure::counter, "drawings_per_s", 0, false, 1, "drawings/s"},
        {"BM_WindowStart", Measure::counter, "slowest_first_picture_ms", 200, false, 1,
         "ms to a picture"},
        {"BM_Film/", Measure::counter, "film_s", std::nullopt, false, 1, "s to film"},
        {"BM_Film/", Measure::counter, "x_length", 1, false, 1, "x film length"},
        {"BM_Film/", Measure::counter, "ffmpeg_s", std::nullopt, false, 1, "s ffmpeg program"},
        {"BM_Film/", Measure::counter, "x_ffmpeg", 3, false, 1, "x ffmpeg program"},
        {"BM_Film/", Measure::counter, "peak_dBFS", -1, false, 1, "dBFS peak"},
    };
    return list;
}

// Without the suffixes that the options add ("/iterations:1", "/real_time").
std::string shortName(const std::string& name) {
    // Rebuilds the name from the parts worth keeping: "BM_Window/focused/iterations:1/manual_time"
    // becomes "BM_Window/focused". The last part has no slash after it; substr then stops at the
    // end of the name.
    std::string out;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash - start);
        if (part != "real_time" && part != "manual_time" && part.rfind("iterations:", 0) != 0)
            out += (out.empty() ? "" : "/") + part;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// One name may fit several entries: "BM_Save/bool" gets a median row and a p99 row. The slash in
// "BM_Save/" keeps "BM_SaveStep" out. The pointers stay good because the list is static and const.
std::vector<const Target*> targetsOf(const std::string& name) {
    std::vector<const Target*> found;
    for (const Target& t : targets())
        if (name.rfind(t.prefix, 0) == 0) found.push_back(&t);
    return found;
}

std::optional<double> measured(const Target& t, const benchmark::BenchmarkReporter::Run& run) {
    // The library's adjusted times are per iteration and already in the run's own time unit.
    // Dividing by that unit's multiplier turns them back into seconds, which the scales expect:
    // 0.000015 s × 1e6 = 15 us.
    const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
    switch (t.measure) {
    case Measure::itemsPerSecond:
        if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
            return it->second.value;
        return std::nullopt;
    case Measure::cpuTime:
        return run.GetAdjustedCPUTime() / perUnit;
    case Measure::realTime:
        return run.GetAdjustedRealTime() / perUnit;
    case Measure::counter:
        if (auto it = run.counters.find(t.counter); it != run.counters.end())
            return it->second.value;
        return std::nullopt;
    }
    return std::nullopt;
}

using Run = benchmark::BenchmarkReporter::Run;

void printRow(const std::string& name, const Target& t, const std::vector<Run>& runs) {
    // One failed repetition fails the whole row, before any value of these runs is read.
    if (std::any_of(runs.begin(), runs.end(), [](const Run& r) { return r.error_occurred; })) {
        fmt::print("{:<26} {:>10}  {:<20} {:<8} {}\n", name, "-", t.unit, "", "failed to run");
        return;
    }
    // With repetitions, the median of the runs.
    std::vector<double> values;
    for (const Run& r : runs)
        if (auto v = measured(t, r)) values.push_back(*v * t.scale);
    // No run carried the counter, so the row is left out.
    if (values.empty()) return;
    // Only the middle element needs its place, so a full sort is not needed. With an even number
    // of values this takes the upper of the two middle ones: of 1, 2, 3, 4 it gives 3.
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    const double value = values[values.size() / 2];
    std::string target = "-";
    std::string verdict;
    // Tests whether there is a bound, not its value: 0 is a real ceiling for the drawings of a
    // hidden window. A value equal to the bound meets it.
    if (t.bound) {
        target = fmt::format("{} {:g}", t.atLeast ? ">=" : "<=", *t.bound);
        const bool met = t.atLeast ? value >= *t.bound : value <= *t.bound;
        verdict = met ? "meets" : "MISSES";
    }
    // Two decimals below 100, none from there on: 15.234 prints as 15.23, and 10432.7 as 10433.
    fmt::print("{:<26} {:>10.{}f}  {:<20} {:<8} {}\n", name, value, value < 100 ? 2 : 0, t.unit,
               target, verdict);
}

} // namespace

void TargetTable::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions the library also reports aggregates such as mean and deviation; counted
        // as runs, they would distort the median taken in printRow.
        if (run.run_type != Run::RT_Iteration) continue;
        const std::string name = run.benchmark_name();
        // Must come before the next line, whose operator[] creates the entry and would make each
        // name look known. The map sorts by name, so the order of running is kept apart.
        if (!runs_.count(name)) order_.push_back(name);
        runs_[name].push_back(run);
    }
}

void TargetTable::Finalize() {
    ConsoleReporter::Finalize();
    fmt::print("\n{:<26} {:>10}  {:<20} {:<8} {}\n", "benchmark", "measured", "unit", "target",
               "verdict");
    // As wide as the header: the padded columns and their gaps take 69 characters, "verdict" the
    // last 7.
    fmt::print("{}\n", std::string(76, '-'));
    for (const std::string& full : order_) {
        const std::string name = shortName(full);
        for (const Target* t : targetsOf(name))
            printRow(name, *t, runs_[full]);
    }
}
} // namespace bench
