/*
 * Turns the log and its summary into three files: a CSV timeline, a JSON summary and a Markdown
 * report. Each writer composes its text in memory and hands it over in one piece. The report is a
 * chain of section functions that append to one stream, so the order of the calls in writeReport()
 * is the order on the page. The sections read the summary alone, while the timeline is written
 * straight from the log.
 */
#include "app/simulator/pacing_report.hpp"

#include "app/simulator/pacing_charts.hpp"
#include "core/number_format.hpp"
#include "platform/output_file.hpp"

#include <fmt/format.h>
#include <sstream>

namespace app::sim {
namespace {

// The text is made whole first, so that a file on the disk is either all of it or absent.
void writeFile(const std::filesystem::path& path, const std::ostringstream& text) {
    platform::writeWholeFile(path, text.str());
}

// A CSV field: quoted when it holds a comma, a quote or a line break.
std::string field(const std::string& text) {
    // Plain text passes unchanged. Otherwise the whole is quoted and inner quotes are doubled: a
    // "b", c becomes "a ""b"", c".
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string amount(double value) {
    return core::ConvertThousand(value, core::NumberFormat{});
}

std::string stretchText(const Stretch& s) {
    return fmt::format("{} (from {} to {})", clockText(s.seconds()), clockText(s.from),
                       clockText(s.to));
}

void milestonesSection(std::ostream& md, const PacingSummary& s) {
    md << "## Milestones\n\n";
    if (s.milestones.empty()) {
        md << "None.\n\n";
        return;
    }
    md << "| time | milestone | what |\n|---|---|---|\n";
    for (const Event& m : s.milestones)
        md << "| " << clockText(m.time) << " | " << m.what << " | " << m.detail << " |\n";
    md << "\n";
}

// Each world tour: when it began and how long it took to the last venue, and that as a share
// of the tour before.
void toursSection(std::ostream& md, const PacingSummary& s) {
    md << "## Tours\n\n| tour | started | to the last venue | of the tour before "
          "|\n|---|---|---|---|\n";
    // Negative stands for no usable earlier tour, which prints a dash in place of a share.
    double before = -1;
    for (const TourTimes& t : s.tours()) {
        // The summary marks a tour that did not get to the last venue with -1.
        const bool reached = t.toLastVenue >= 0;
        md << "| " << t.number << " | " << clockText(t.start) << " | "
           << (reached ? clockText(t.toLastVenue) : "–") << " | "
           << (reached && before > 0 ? fmt::format("{:.0f} %", 100 * t.toLastVenue / before) : "–")
           << " |\n";
        // An unfinished tour stores its -1 here, so the next row has nothing to be compared with.
        // After 3000 s, a tour of 2400 s shows 80 %.
        before = t.toLastVenue;
    }
    md << "\n";
}

void purchasesSection(std::ostream& md, const PacingSummary& s) {
    md << "## Purchases\n\n";
    md << "- " << s.purchases.size() << " purchases";
    if (!s.purchases.empty()) md << "; the last at " << clockText(s.purchases.back().time);
    md << (s.purchasesLeft == 0 ? "; everything is bought.\n"
                                : fmt::format("; {} still to buy at the end.\n", s.purchasesLeft));
    md << "- Purchases that changed neither the income, the fans a song brings nor the recording "
          "time: "
       << (s.worthless.empty() ? "none" : std::to_string(s.worthless.size())) << ".\n";
    for (const Event& e : s.worthless)
        md << "  - " << clockText(e.time) << " " << e.what << " (" << e.detail << ", "
           << fmt::format("{:.0f}", e.price) << ")\n";
    md << "- Longest wait between purchases: " << stretchText(s.longestBetweenPurchases) << ".\n";
    md << "- Longest wait between milestones, up to the last purchase: "
       << stretchText(s.longestBetweenMilestones) << ".\n";
    // The log keeps only stretches of a minute or more, so a zero length here means that none was
    // kept, and the text says "under a minute".
    const Stretch idle = s.longestNothingAffordable(s.horizon);
    md << "- Longest time with nothing affordable: "
       << (idle.seconds() > 0 ? stretchText(idle) : "under a minute") << ".\n\n";
    md << "### Purchases per ten minutes\n\n| minutes | purchases |\n|---|---|\n";
    // Slot i covers the minutes from i * 10 to (i + 1) * 10, so slot 2 reads 20–30. The slot count
    // is rounded up, so the last row may stand for less than ten simulated minutes.
    for (std::size_t i = 0; i < s.purchasesPerTenMinutes.size(); ++i)
        md << "| " << i * 10 << "–" << (i + 1) * 10 << " | " << s.purchasesPerTenMinutes[i]
           << " |\n";
    md << "\n";
}

// Shows two measures of the same gain. From 160 s to 150 s the recording is 6.2 % shorter, yet at
// 200 s of written time that is 5 points. Songs are numbered from 0 in the data and from 1 on the
// page.
void instrumentsSection(std::ostream& md, const PacingSummary& s) {
    md << "## Instruments\n\nEach new instrument stage and what its levels since the last "
          "stage took off every recording, shown on the best song the band could record then.\n\n";
    if (s.instrumentSteps.empty()) {
        md << "No instrument reached a new stage.\n\n";
        return;
    }
    md << "| time | stage reached | recordings shorter by | song | before | after | points of "
          "a song's time |\n"
          "|---|---|---|---|---|---|---|\n";
    for (const InstrumentStep& i : s.instrumentSteps)
        md << fmt::format("| {} | {} (stage {}) | {:.1f} % | {} | {:.1f} s | {:.1f} s | {:.1f} |\n",
                          clockText(i.time), i.item, i.stage, i.shorterPercent(), i.song + 1,
                          i.secondsBefore, i.secondsAfter, i.points);
    md << "\n";
}

void progressSection(std::ostream& md, const PacingSummary& s) {
    md << "## Cash and fans\n\n| time | cash | fans | cash per second |\n|---|---|---|---|\n";
    // The mark the next row waits for; starting at 0, it lets the first sample through.
    double next = 0;
    for (const Sample& sample : s.samples) {
        // The small tolerance accepts a sample that rounding has put a hair below its mark.
        if (sample.time + 1e-6 < next) continue;
        md << "| " << clockText(sample.time) << " | " << amount(sample.cash) << " | "
           << amount(static_cast<double>(sample.fans)) << " | " << amount(sample.cashBySec)
           << " |\n";
        // The mark moves by a fixed ten minutes and not from the sample's own time, so a row at
        // 600.5 s is followed by one due at 1200 s and the delays do not add up.
        next += 600;
    }
    md << "\n";
}

} // namespace

// The names must match those the report is written under, or a file would go unchecked. The first
// path that fails ends the check by its exception.
void checkReportFiles(const std::filesystem::path& folder) {
    for (const char* name : {"timeline.csv", "summary.json", "report.md", kChartsScript,
                             kCashFansChart, kPurchasesChart})
        platform::checkOutputPath(folder / name);
}

// Events come first and samples after them, so the rows are not in time order across the two
// groups; a reader who needs that must sort by the first column.
void writeTimeline(const std::filesystem::path& path, const PacingLog& log) {
    std::ostringstream out;
    out << "time,event,what,detail,price,cash,fans,cash_per_sec,control\n";
    for (const Event& e : log.events())
        out << fmt::format("{:.2f},{},{},{},{},{},{},{},{}\n", e.time, eventName(e.kind),
                           field(e.what), field(e.detail), e.price, e.cash, e.fans, e.cashBySec,
                           field(e.control));
    // The empty fields keep a sample at the nine columns of the header: no what, no detail, a
    // price of 0 and, after the last comma, no control.
    for (const Sample& s : log.samples())
        out << fmt::format("{:.2f},sample,,,0,{},{},{},\n", s.time, s.cash, s.fans, s.cashBySec);
    writeFile(path, out);
}

void writeSummary(const std::filesystem::path& path, const PacingSummary& summary) {
    std::ostringstream out;
    // The 2 is the indent, which puts the values on lines of their own.
    out << summary.json().dump(2) << '\n';
    writeFile(path, out);
}

void writeReport(const ReportFiles& files, const PacingSummary& s) {
    const auto path = files.folder / "report.md";
    std::ostringstream md;
    md << "# Pacing report: " << s.model << " player\n\n";
    md << "- Player: " << s.describe << ".\n";
    md << fmt::format("- {} simulated (seed {}) in {:.2f} s; tuning {}.\n", clockText(s.horizon),
                      s.seed, s.wallSeconds, files.tuningPath);
    // The line appears only when a press was refused, so a clean run does not mention it.
    if (s.refusedPresses > 0)
        md << "- " << s.refusedPresses << " presses were refused (last: " << s.lastRefusal
           << ").\n";
    md << "\n";
    milestonesSection(md, s);
    toursSection(md, s);
    purchasesSection(md, s);
    instrumentsSection(md, s);
    progressSection(md, s);
    md << "## Charts\n\n";
    // The links are bare file names, so the images show only while they lie beside report.md.
    if (files.chartsNote.empty())
        md << "![Cash and fans over time](" << kCashFansChart
           << ")\n\n![Purchases per ten minutes](" << kPurchasesChart << ")\n";
    else
        md << "Charts skipped: " << files.chartsNote << ".\n";
    writeFile(path, md);
}

} // namespace app::sim
