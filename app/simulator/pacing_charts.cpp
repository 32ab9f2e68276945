/*
 * Writes a gnuplot script for two charts and runs gnuplot on it in a child process, waiting for it
 * to end. drawCharts finds the program first, then writes the script, then forks. The script uses
 * bare file names for timeline.csv and the images, so the child must change to the report folder
 * before gnuplot starts. Failures to find, start or finish gnuplot come back as text, and an empty
 * string means success.
 */
#include "app/simulator/pacing_charts.hpp"

#include "platform/output_file.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <optional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace app::sim {
namespace {

// A text in gnuplot's single quotes, where only a quote needs doubling; control characters
// become blanks.
std::string quoted(const std::string& text) {
    // "Rory's" becomes 'Rory''s'. The cast keeps the bytes of UTF-8 letters: as a signed char they
    // would be negative, fall below 0x20 and turn into blanks.
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') out += '\'';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out + "'";
}

// Returns the first executable match in PATH order, or nothing when PATH is unset. The full path
// is needed because execl does no search of its own.
std::optional<std::filesystem::path> findGnuplot() {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(dir) / "gnuplot";
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

std::string script(const PacingSummary& s) {
    // Hours on the axis, or minutes for a short run.
    const bool hours = s.horizon > 2 * 3600;
    // A horizon of exactly 7200 seconds still gets minutes, 0 to 120. Every time put on an axis
    // below is divided by this unit.
    const double unit = hours ? 3600 : 60;
    std::ostringstream gp;
    gp << "set terminal pngcairo size 1100,620 font 'DejaVu Sans,10'\n"
          "set datafile separator ','\n"
          "set grid\n"
       << fmt::format("set xlabel '{}'\nset xrange [0:{}]\n", hours ? "hours" : "minutes",
                      s.horizon / unit);
    gp << "set output '" << kCashFansChart << "'\n"
       << fmt::format("set title {}\n", quoted(s.model + " player: cash and fans"))
       << "set logscale y\nset format y '10^{%L}'\nset ylabel 'cash, fans'\n"
          "set key bottom right\n"
          // Milestone names on a white ground, beside their line, so neither curve nor line
          // strikes through them.
          "set style textbox opaque noborder margins 1,1\n";
    // Counts only the milestones drawn, from 1, and numbers both the line and its label.
    int arrow = 0;
    for (const Event& m : s.milestones) {
        if (m.detail != "venue" && m.detail != "member") continue;
        const bool venue = m.detail == "venue";
        const double x = m.time / unit;
        ++arrow;
        gp << fmt::format("set arrow {} from {:.4f}, graph 0 to {:.4f}, graph 1 nohead dt 2 lc "
                          "rgb '{}'\n",
                          arrow, x, x, venue ? "#c0392b" : "#7f8c8d");
        // Venue names end near the top of the chart and member names lower down, which keeps
        // neighbours of different kinds apart.
        gp << fmt::format("set label {} {} at {:.4f}, graph {} rotate by 90 right font ',8' "
                          "tc rgb '{}' offset -1,0 boxed front\n",
                          arrow, quoted(m.what), x, venue ? "0.98" : "0.62",
                          venue ? "#c0392b" : "#555555");
    }
    // `every ::1` skips the header row. Rows that are not samples, and values of zero or less,
    // which a log scale cannot show, become NaN and are not drawn.
    gp << fmt::format(
        "plot 'timeline.csv' every ::1 using ($1/{0}):(strcol(2) eq 'sample' && $6 > 0 ? $6 : "
        "NaN) with lines lw 2 title 'cash', \\\n"
        "     '' every ::1 using ($1/{0}):(strcol(2) eq 'sample' && $7 > 0 ? $7 : NaN) with "
        "lines lw 2 title 'fans'\n",
        unit);

    // Settings last from one plot to the next, so the first chart's markers and log scale must be
    // removed before the second.
    gp << "unset arrow\nunset label\nunset logscale y\nset format y '%g'\n";
    gp << "$purchases << EOD\n";
    // Each bar is centred on its ten minutes: the second sits at 600 + 300 = 900 seconds, or 0.25
    // hours. The width of 540 seconds set below leaves a gap of 60 between bars.
    for (std::size_t i = 0; i < s.purchasesPerTenMinutes.size(); ++i)
        gp << fmt::format("{:.4f},{}\n", (static_cast<double>(i) * 600 + 300) / unit,
                          s.purchasesPerTenMinutes[i]);
    gp << "EOD\n"
       << "set output '" << kPurchasesChart << "'\n"
       << fmt::format("set title {}\n", quoted(s.model + " player: purchases per ten minutes"))
       << "set ylabel 'purchases'\nset yrange [0:*]\nset style fill solid 0.7\n"
       // Whole ten minutes: the last one may reach past a horizon that is not.
       << fmt::format("set xrange [0:{:.4f}]\n",
                      static_cast<double>(s.purchasesPerTenMinutes.size()) * 600 / unit)
       << fmt::format("set boxwidth {:.4f}\n", 540 / unit)
       << "plot $purchases using 1:2 with boxes lc rgb '#2e86c1' notitle\n";
    return gp.str();
}

} // namespace

std::string drawCharts(const std::filesystem::path& folder, const PacingSummary& summary) {
    const auto gnuplot = findGnuplot();
    if (!gnuplot) return "gnuplot was not found (scripts/setup installs it)";
    platform::writeWholeFile(folder / kChartsScript, script(summary));
    // The folder is the working directory, so no path of the caller's goes into the script.
    const pid_t child = fork();
    if (child < 0) return "gnuplot could not be started";
    // The child leaves by _exit, so it neither flushes output buffers copied from the parent nor
    // runs exit handlers. Codes 126 and 127 reach the parent as failures; only standard output is
    // silenced, so gnuplot's error messages still show.
    if (child == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, 1);
        execl(gnuplot->c_str(), "gnuplot", kChartsScript, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Charts it left unfinished (a full disk) would look like charts.
        std::error_code ignored;
        // The error code keeps a failed removal from throwing; the script stays for inspection.
        for (const char* chart : {kCashFansChart, kPurchasesChart})
            std::filesystem::remove(folder / chart, ignored);
        return "gnuplot failed (see " + (folder / kChartsScript).string() + ")";
    }
    return {};
}

} // namespace app::sim
