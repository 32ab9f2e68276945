#pragma once
// The report's charts, drawn by gnuplot (Debian's gnuplot-nox, installed by scripts/setup)
// from timeline.csv: cash and fans on a log scale over time with the venues and members
// marked, and purchases per ten minutes.

#include "app/simulator/pacing_summary.hpp"

#include <filesystem>
#include <string>

namespace app::sim {

inline constexpr const char* kCashFansChart = "cash_fans.png";
inline constexpr const char* kPurchasesChart = "purchases.png";
// What gnuplot is given, kept beside the charts.
inline constexpr const char* kChartsScript = "charts.gp";

// Draws both charts into `folder`, beside its timeline.csv. Returns empty when they were
// drawn, else what happened ("gnuplot was not found ..."); throws platform::OutputFileError
// when gnuplot's script cannot be written.
std::string drawCharts(const std::filesystem::path& folder, const PacingSummary& summary);

} // namespace app::sim
