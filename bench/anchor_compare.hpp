#pragma once
// The ECS workloads side by side with the anchor program (another ECS doing the same work under
// the same benchmark names): rounds that alternate the anchor and ours, then one table of the
// median rates and their ratio.

#include <string>
#include <vector>

namespace bench {

struct AnchorOptions {
    std::string program;               // the anchor's binary; empty: no comparison
    int rounds = 3;                    // alternating rounds, each anchor then ours
    std::vector<std::string> passedOn; // --benchmark_min_time and the like, for the anchor too
};

// Takes --anchor PATH and --anchor-rounds N out of the arguments; the rest stay for the
// benchmark library. Throws std::invalid_argument on a malformed value.
AnchorOptions takeAnchorOptions(int& argc, char** argv);

// Runs the rounds and prints the table. Returns false when the anchor could not be run.
bool compareWithAnchor(const AnchorOptions& options);

} // namespace bench
