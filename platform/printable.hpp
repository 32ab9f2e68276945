#pragma once
// Text from outside (a tuning, settings or script file) made safe to print in one message line.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// How much of an outside name or value a message quotes.
constexpr std::size_t kQuotedCharacters = 60;

// `text` with control characters, DEL and bytes that are not part of valid UTF-8 written as
// \xNN, so that nothing reaches the terminal as a command; past `most` characters it is cut
// and "... (N bytes)" tells how long it was.
std::string printable(std::string_view text, std::size_t most = std::string_view::npos);

} // namespace platform
