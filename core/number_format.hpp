#pragma once
// How numbers are written for the player: every number the game shows goes through here.

#include "core/enums.hpp"

#include <string>

namespace core {

// The player's way of writing numbers. Per game, so that a setting can change it.
struct NumberFormat {
    std::string decimalSeparator = ".";
    NumberStyle style = NumberStyle::thousands;

    // "{0:0.0}": at least one integer digit and one decimal, rounded half away from zero.
    std::string oneDecimal(double value) const;
    // The general float format: at most 7 significant digits, no trailing zeros.
    std::string general(float value) const;
    // ConvertThousand in this format.
    std::string ConvertThousand(double value) const;
};

// Every number the game shows, in the chosen style. Below a thousand each style writes
// 12.34 as "12.3" (truncated); from there on, as the thousands style: 1500 -> "1.5K",
// 2500000 -> "2.5M"; short scale: 1500 -> "1.50K", 2.5e9 -> "2.50B"; scientific: 1500 ->
// "1.50e3". Short and scientific truncate, so a player never reads more than there is.
std::string ConvertThousand(double value, const NumberFormat& format);
// A countdown of whole seconds, rounded up: 75.2 -> "1:16", 3600 -> "60:00".
std::string Countdown(double seconds);

} // namespace core
