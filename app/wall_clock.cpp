/*
 * Reads the time from the system or from a stepped counter, and adds shift()'s offset to either.
 */
#include "app/wall_clock.hpp"

#include <chrono>
#include <cmath>

namespace app {
namespace {

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

WallClock WallClock::system() {
    return {false, 0};
}

WallClock WallClock::stepped(double start) {
    return {true, start};
}

double WallClock::currentMinute() {
    // 125.7 s gives 120.
    return std::floor(systemSeconds() / 60) * 60;
}

double WallClock::now() const {
    return (stepped_ ? now_ : systemSeconds()) + offset_;
}

void WallClock::advance(double seconds) {
    // On the system's clock now_ is not read, so there is nothing to move.
    if (stepped_) now_ += seconds;
}

} // namespace app
