/*
 * Each update builds the whole line anew, starting with a carriage return so that it overwrites
 * the one before. shown_ keeps the last line written: update compares against it, and finish wipes
 * the line only when there is one.
 */
#include "app/film/progress_bar.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <ostream>

namespace app {
namespace {

constexpr int kWidth = 30;

} // namespace

ProgressBar::ProgressBar(std::ostream& out, bool terminal, int total, std::string unit)
    : out_(out), terminal_(terminal), total_(std::max(total, 1)), unit_(std::move(unit)) {}

void ProgressBar::update(int done) {
    if (!terminal_) return;
    // An estimate that fell short keeps the bar full instead of running past it.
    const double part = std::clamp(static_cast<double>(done) / total_, 0.0, 1.0);
    // Rounds down: 50 of 90 fills 16 cells of 30, and the last one fills only at the total.
    const int filled = static_cast<int>(part * kWidth);
    std::string bar;
    for (int i = 0; i < kWidth; ++i)
        bar += i < filled ? "█" : "░";
    const std::string line = fmt::format("\r{} {:3.0f}%  {} {}", bar, part * 100, done, unit_);
    if (line == shown_) return;
    shown_ = line;
    out_ << line << std::flush;
}

void ProgressBar::finish(const std::string& message) {
    if (terminal_ && !shown_.empty()) out_ << "\r\x1b[2K";
    out_ << message << '\n' << std::flush;
}

} // namespace app
