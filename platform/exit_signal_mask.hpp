#pragma once
// The signals that end the game from outside: TERM, INT, HUP and QUIT. One thread of their own
// takes them (platform/sqlite/exit_signals.hpp), so that the saves are written wherever they
// land; every other thread the game starts blocks them.

#include <csignal>
#include <pthread.h>

namespace platform {

inline sigset_t exitSignalMask() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaddset(&set, signal);
    return set;
}

// In the calling thread and the threads it starts from now on.
inline void blockExitSignals() {
    const sigset_t set = exitSignalMask();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace platform
