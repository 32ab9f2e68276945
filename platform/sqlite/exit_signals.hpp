#pragma once
// The signals that end the game write what the save writers were handed first, and then end
// the process as they would have. TERM, INT, HUP and QUIT are taken by one thread of their own
// with sigwait: the thread that starts the first writer blocks them, so do the threads it
// starts later and the game's own threads, and a handler sends one that lands on any other
// thread on to it. So whatever a thread holds when the signal comes (the writer's lock, in a
// hand-over), the writers are flushed. A crash (SEGV, BUS, FPE, ILL, ABRT) asks that thread to
// flush and waits for it a moment. A signal the program was started ignoring (nohup's HUP)
// stays ignored. A forked child takes the signals as the process would, until it starts a
// writer of its own.
// A build without threads or signals (the browser) leaves this out.

#include <chrono>

namespace platform {

// What the signal thread flushes.
class SignalFlushed {
public:
    // Commits what was handed over, waiting at most until `deadline`; never throws.
    virtual void flushForSignal(std::chrono::steady_clock::time_point deadline) = 0;

protected:
    ~SignalFlushed() = default;
};

namespace exit_signals {

void watch(SignalFlushed& writer);
void unwatch(SignalFlushed& writer);

// While one lives, TERM and INT call `request` (on the signal thread) instead of ending the
// process: the window then closes as by its close button, and saves on the way out.
class CloseRequests {
public:
    explicit CloseRequests(void (*request)());
    ~CloseRequests();
    CloseRequests(const CloseRequests&) = delete;
    CloseRequests& operator=(const CloseRequests&) = delete;

private:
    void (*previous_)() = nullptr;
};

} // namespace exit_signals
} // namespace platform
