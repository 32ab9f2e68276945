/*
 * Starts as one of two programs: given the long-session flag and a folder it plays the child's
 * hours and returns their status, otherwise it runs the benchmarks and reports them through the
 * target table.
 */
#include "bench/anchor_compare.hpp"
#include "bench/long_session_bench.hpp"
#include "bench/target_table.hpp"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <stdexcept>
#include <string_view>

int main(int argc, char** argv) {
    // Checked ahead of both option parsers, so neither of them meets the child's flag.
    if (argc == 3 && std::string_view(argv[1]) == bench::kLongSessionFlag)
        return bench::runLongSession(argv[2]);
    bench::AnchorOptions anchor;
    try {
        anchor = bench::takeAnchorOptions(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "bench: {}\n", e.what());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!anchor.program.empty() && !bench::compareWithAnchor(anchor)) return 1;
    bench::TargetTable table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
