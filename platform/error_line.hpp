#pragma once
// A line for whoever reads the standard error, written as well as it can be: a reader that has
// gone (a closed pipe) must not end the game, whose saves matter more than its messages.
// (fmt::print throws when the write fails.)

#include <cstdio>
#include <fmt/core.h>
#include <string>
#include <utility>

namespace platform {

template <class... Args> void printErrorLine(fmt::format_string<Args...> format, Args&&... args) {
    std::string line = fmt::format(format, std::forward<Args>(args)...);
    line += '\n';
    (void)std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace platform
