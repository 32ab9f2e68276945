#pragma once
// Writes the pacing report of a simulated game into a folder: report.md (milestones, purchase
// rhythm, waits, instrument effects, cash and fans over time, the charts), timeline.csv (every
// event and sample) and summary.json (the figures the pacing targets are checked on).

#include "app/simulator/pacing_log.hpp"
#include "app/simulator/pacing_summary.hpp"

#include <filesystem>
#include <string>

namespace app::sim {

struct ReportFiles {
    std::filesystem::path folder;
    std::string tuningPath;
    // What the chart step said: empty when the charts were drawn.
    std::string chartsNote;
};

// Throws platform::OutputFileError when a file the report writes into `folder` is there as
// something else than a plain file (a named pipe would hang the writer): told before the play.
void checkReportFiles(const std::filesystem::path& folder);

// Throws platform::OutputFileError naming a file that cannot be written (it is not left cut
// short).
void writeTimeline(const std::filesystem::path& path, const PacingLog& log);
void writeReport(const ReportFiles& files, const PacingSummary& summary);
void writeSummary(const std::filesystem::path& path, const PacingSummary& summary);

} // namespace app::sim
