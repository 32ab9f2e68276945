#pragma once
// The saved part of the progress as the program's `dump` lines show it, or as a save store
// holds it, for tests that compare the two across runs of the real program.

#include "platform/save_store.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Progress {
    int frame = 0; // dumps only
    std::vector<int32_t> itemLevel;
    int32_t level = 0;
    int32_t scene = 0;
    double popularity = 0;
    int64_t fans = 0;
    double cash = 0;
    std::vector<std::vector<int32_t>> instrum; // per member
    std::vector<std::vector<int32_t>> style;
};

// The `dump` lines among the complete lines of `out`; a line cut short is none.
std::vector<Progress> dumpsIn(const std::string& out);

// What the store holds; a missing key reads as in `newGame` (a new game's first dump).
Progress storedProgress(platform::SaveStore& store, const Progress& newGame);

} // namespace testing_support
