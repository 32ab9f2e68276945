#pragma once
// Numbers read from text the same way on every standard library: the browser's (libc++ 13)
// reads no floating-point numbers with std::from_chars.

#include <optional>
#include <string_view>

namespace platform {

// The whole text as a double, in std::from_chars's format (no leading blanks or '+', no hex);
// nothing when it is not one or it does not fit.
std::optional<double> parseDouble(std::string_view text);

} // namespace platform
