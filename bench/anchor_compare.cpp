/*
 * Compares two programs by running the same workloads in each. The anchor runs as a child process
 * whose JSON report is read through a pipe, while our own benchmarks run in this process and
 * report to a Collector. Both sides end up as maps from benchmark name to rate, which
 * compareWithAnchor joins by name, round by round, before it prints medians. takeAnchorOptions has
 * to see the arguments first, as it removes the options that belong to the comparison.
 */
#include "bench/anchor_compare.hpp"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fmt/core.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {
namespace {

// The workloads both programs run, in the order of the table.
const std::vector<std::string>& workloads() {
    // These names are both filter and lookup key, so they must match the registered benchmarks
    // exactly, argument included.
    static const std::vector<std::string> names{"BM_RequestChurn/16",     "BM_RequestChurn/256",
                                                "BM_RequestChurn/4096",   "BM_FilterIterate/100",
                                                "BM_FilterIterate/10000", "BM_TagToggle/1000"};
    return names;
}

// Gives a pattern such as ^(BM_RequestChurn/16|BM_RequestChurn/256)$ for two names. The opening is
// two characters long, so a longer filter already has a name and needs a bar. Without the end
// anchor, BM_FilterIterate/100 would also match BM_FilterIterate/10000.
std::string workloadFilter() {
    std::string filter = "^(";
    for (const std::string& name : workloads())
        filter += (filter.size() > 2 ? "|" : "") + name;
    return filter + ")$";
}

using Rates = std::map<std::string, double>; // items per second by benchmark name

// Collects the rates of our own runs without printing them.
class Collector final : public benchmark::BenchmarkReporter {
public:
    // Writes into the caller's map, which must outlive the collector.
    explicit Collector(Rates& rates) : rates_(&rates) {}
    // Returning false would make the library skip the benchmarks.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (auto it = run.counters.find("items_per_second"); it != run.counters.end())
                (*rates_)[run.benchmark_name()] = it->second.value;
    }

private:
    Rates* rates_;
};

// Runs the anchor with its output in JSON on a pipe; no shell, so the path is taken as it is.
std::optional<std::string> runAnchor(const AnchorOptions& options) {
    std::vector<std::string> args{options.program, "--benchmark_format=json",
                                  "--benchmark_filter=" + workloadFilter()};
    args.insert(args.end(), options.passedOn.begin(), options.passedOn.end());
    // The pointers lead into the strings of args, so args must not change from here on. execv
    // needs the null pointer at the end.
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) return std::nullopt;
    // In the child, standard output becomes the pipe. execv returns only on failure, and _exit
    // then leaves without flushing output buffers copied from the parent; status 127 makes the
    // parent report failure.
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent holds a write end open, read would never see the end of the output.
    close(out[1]);
    std::string text;
    char buffer[4096];
    // The pipe is drained before waitpid, because a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

std::optional<Rates> anchorRates(const AnchorOptions& options) {
    const std::optional<std::string> text = runAnchor(options);
    if (!text) return std::nullopt;
    // With exceptions turned off, broken JSON comes back as a discarded value, tested next.
    const nlohmann::json report = nlohmann::json::parse(*text, nullptr, false);
    if (report.is_discarded() || !report.contains("benchmarks")) return std::nullopt;
    Rates rates;
    for (const auto& run : report["benchmarks"])
        if (run.contains("items_per_second"))
            rates[run.value("name", "")] = run["items_per_second"].get<double>();
    return rates;
}

// Sorts its own copy: 3, 1, 2 gives 2, and 1, 2, 4, 10 gives 3. The list must not be empty; the
// table asks only for names that have ratios.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

AnchorOptions takeAnchorOptions(int& argc, char** argv) {
    AnchorOptions options;
    // Kept arguments move forward in place, after the program name. With --anchor, a path and one
    // other option, argc goes from 4 to 2.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Accepts both "name value" and "name=value". The first form advances i, so the value is
        // not taken for an argument of its own.
        const auto value = [&](const std::string& name) -> std::optional<std::string> {
            if (arg == name) {
                if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
                return std::string(argv[++i]);
            }
            if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
            return std::nullopt;
        };
        if (auto program = value("--anchor")) {
            options.program = *program;
        } else if (auto rounds = value("--anchor-rounds")) {
            options.rounds = std::stoi(*rounds);
            if (options.rounds < 1) throw std::invalid_argument("--anchor-rounds must be >= 1");
        } else {
            // The minimum time is passed on and also kept, so both programs measure under the same
            // setting.
            if (arg.rfind("--benchmark_min_time", 0) == 0) options.passedOn.push_back(arg);
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return options;
}

bool compareWithAnchor(const AnchorOptions& options) {
    std::map<std::string, std::vector<double>> ours, theirs, ratios;
    for (int round = 1; round <= options.rounds; ++round) {
        const std::optional<Rates> anchor = anchorRates(options);
        // One failed round ends the comparison without a table, even if earlier rounds succeeded.
        if (!anchor) {
            fmt::print(stderr, "bench: the anchor {} did not run or printed no results\n",
                       options.program);
            return false;
        }
        Rates own;
        Collector collector(own);
        benchmark::RunSpecifiedBenchmarks(&collector, workloadFilter());
        for (const std::string& name : workloads()) {
            const auto a = anchor->find(name);
            const auto o = own.find(name);
            // A workload counts only in rounds where both sides have a rate, and a zero anchor
            // rate cannot be a divisor. The three lists therefore stay equally long, though
            // perhaps shorter than the number of rounds.
            if (a == anchor->end() || o == own.end() || a->second <= 0) continue;
            theirs[name].push_back(a->second);
            ours[name].push_back(o->second);
            ratios[name].push_back(o->second / a->second);
        }
        fmt::print("anchor comparison: round {} of {} done\n", round, options.rounds);
    }
    fmt::print("\n{:<24} {:>14} {:>14} {:>8}   (medians of {} alternating rounds)\n", "workload",
               "ours M/s", "anchor M/s", "ratio", options.rounds);
    fmt::print("{}\n", std::string(64, '-'));
    for (const std::string& name : workloads()) {
        if (!ratios.count(name)) {
            fmt::print("{:<24} {:>14} {:>14} {:>8}\n", name, "-", "-", "missing");
            continue;
        }
        // Rates are shown in millions, so 25000000 items per second prints as 25.0. The last
        // column is the median of the per-round ratios, not the quotient of the two medians: ours
        // 10, 20, 30 against 10, 10, 30 gives 1, while the medians 20 and 10 would give 2.
        fmt::print("{:<24} {:>14.1f} {:>14.1f} {:>7.2f}x\n", name, median(ours[name]) * 1e-6,
                   median(theirs[name]) * 1e-6, median(ratios[name]));
    }
    fmt::print("\n");
    return true;
}

} // namespace bench
