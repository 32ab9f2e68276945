#pragma once
// Prints the usual console report and, at the end, one table of the results against the
// performance targets of the game.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace bench {

class TargetTable final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, std::vector<Run>> runs_; // by benchmark name, in name order
    std::vector<std::string> order_;
};

} // namespace bench
