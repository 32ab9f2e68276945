#pragma once
// Small checks shared by the fuzz targets: a broken property stops the run like a crash does,
// with the message and the input saved by libFuzzer.

#include "platform/printable.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz_checks {

inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

// "FILE:LINE:COLUMN: " with LINE and COLUMN at least 1.
inline bool namesAPlace(std::string_view message, std::string_view file) {
    if (message.substr(0, file.size()) != file) return false;
    std::string_view rest = message.substr(file.size());
    for (int part = 0; part < 2; ++part) {
        if (rest.size() < 2 || rest[0] != ':' || rest[1] < '1' || rest[1] > '9') return false;
        rest.remove_prefix(1);
        while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])))
            rest.remove_prefix(1);
    }
    return rest.substr(0, 2) == ": " && rest.size() > 2;
}

// One line that sends nothing to the terminal: no control character, nothing but valid UTF-8
// (what printable() leaves as it is), and short enough to read.
inline bool safeToPrint(std::string_view message) {
    return message.size() <= 600 && platform::printable(message) == message;
}

} // namespace fuzz_checks
