#pragma once
// A long session in a process of its own, so that its peak memory is the session's alone.

namespace bench {

inline constexpr const char* kLongSessionFlag = "--long-session-child";

// The child's side: plays 40 hours on a save file in `folder` and prints its peak memory after
// hours 1, 10 and 40, one "hour H peak_kB K" line each. Returns its exit status.
int runLongSession(const char* folder);

} // namespace bench
