#include "core/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace core {

namespace {

std::string withSeparator(std::string text, const std::string& separator) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, separator);
    return text;
}

} // namespace

std::string NumberFormat::oneDecimal(double value) const {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Round to the 7 significant digits a float carries, then to tenths, half away from zero
    // on those digits: 1.25 gives 1.3, and 1.05f (1.04999995...) gives 1.1 as the player reads
    // it. fmt alone would round the binary value half to even.
    const std::string scientific = fmt::format("{:.6e}", std::abs(value)); // d.dddddde±XX
    const std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, 6);
    std::int64_t digits = 0;
    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), digits);
    int exponent = 0;
    const std::size_t e = scientific.find('e');
    std::from_chars(scientific.data() + e + 2, scientific.data() + scientific.size(), exponent);
    if (scientific[e + 1] == '-') exponent = -exponent;

    // value = digits × 10^(exponent - 6), so tenths = digits × 10^(exponent - 5).
    std::string tenths;
    const int shift = exponent - 5;
    if (shift >= 0) {
        tenths = std::to_string(digits) + std::string(static_cast<std::size_t>(shift), '0');
    } else if (shift >= -7) {
        std::int64_t divisor = 1;
        for (int i = 0; i < -shift; ++i)
            divisor *= 10;
        const std::int64_t rounded = digits / divisor + (2 * (digits % divisor) >= divisor);
        tenths = std::to_string(rounded);
    } else {
        tenths = "0"; // below 0.01
    }
    if (tenths.size() < 2) tenths.insert(0, 2 - tenths.size(), '0');
    const bool negative = value < 0 && tenths.find_first_not_of('0') != std::string::npos;
    return fmt::format("{}{}{}{}", negative ? "-" : "", tenths.substr(0, tenths.size() - 1),
                       decimalSeparator, tenths.back());
}

std::string NumberFormat::general(float value) const {
    return withSeparator(fmt::format("{:.7g}", value), decimalSeparator);
}

std::string NumberFormat::ConvertThousand(double value) const {
    return core::ConvertThousand(value, *this);
}

namespace {

// The unit of the short scale for a power of a thousand (1 = K); after No, two letters.
std::string shortScaleUnit(int power) {
    static constexpr const char* kNamed[] = {"",   "K",  "M",  "B",  "T", "Qa",
                                             "Qi", "Sx", "Sp", "Oc", "No"};
    if (power < static_cast<int>(std::size(kNamed))) return kNamed[power];
    const int n = power - static_cast<int>(std::size(kNamed));
    return {static_cast<char>('a' + n / 26 % 26), static_cast<char>('a' + n % 26)};
}

// Three significant digits of |value| ≥ 1000, truncated: the digits and the power of ten of
// the first.
std::pair<int, int> threeDigits(double value) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    // log10 can land a hair off at a power of ten: the digits decide.
    auto digits = static_cast<int>(std::floor(value / std::pow(10.0, exponent - 2) + 1e-9));
    if (digits >= 1000) {
        digits /= 10;
        ++exponent;
    } else if (digits < 100) {
        digits = static_cast<int>(std::floor(value / std::pow(10.0, exponent - 3) + 1e-9));
        --exponent;
    }
    return {digits, exponent};
}

// "d.dd", "dd.d" or "ddd" from three digits, with `lead` digits before the point.
std::string placed(int digits, int lead, const std::string& separator) {
    std::string d = std::to_string(digits);
    if (lead >= 3) return d;
    return d.substr(0, static_cast<std::size_t>(lead)) + separator +
           d.substr(static_cast<std::size_t>(lead));
}

} // namespace

std::string ConvertThousand(double value, const NumberFormat& format) {
    const double thousands = value / 1000.0;
    if (thousands >= 1.0 && std::isfinite(value)) {
        if (format.style == NumberStyle::shortScale) {
            const auto [digits, exponent] = threeDigits(value);
            return placed(digits, exponent % 3 + 1, format.decimalSeparator) +
                   shortScaleUnit(exponent / 3);
        }
        if (format.style == NumberStyle::scientific) {
            const auto [digits, exponent] = threeDigits(value);
            return placed(digits, 1, format.decimalSeparator) + "e" + std::to_string(exponent);
        }
        if (thousands > 1000.0) return format.oneDecimal(thousands / 1000.0) + "M";
        return format.oneDecimal(thousands) + "K";
    }
    // Truncated to tenths in floats, not through a 32-bit integer: a large negative amount
    // (a price minus far more cash) would overflow one.
    float tenths = std::trunc(static_cast<float>(value) * 10.0f);
    if (tenths == 0.0f) tenths = 0.0f; // no "-0"
    return format.general(tenths / 10.0f);
}

std::string Countdown(double seconds) {
    const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0) - 1e-6));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

} // namespace core
