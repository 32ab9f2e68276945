/*
 * Turns a text into a double only when the number takes up the whole text, using std::from_chars
 * where the library supports it for floating point and strtod on a NUL-terminated copy elsewhere.
 */
#include "platform/number_text.hpp"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>

namespace platform {

std::optional<double> parseDouble(std::string_view text) {
    double value = 0;
#if __cpp_lib_to_chars >= 201611L
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
#else
    // strtod also takes what from_chars refuses: blanks and '+' in front, hex digits.
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    if (digits.empty() || digits[0] == ' ' || digits[0] == '+' || digits[0] == '\t' ||
        digits.starts_with("0x") || digits.starts_with("0X") || text.find('\0') != text.npos)
        return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would refuse a good number.
    errno = 0;
    value = std::strtod(copy.c_str(), &end);
    if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
#endif
    return value;
}

} // namespace platform
