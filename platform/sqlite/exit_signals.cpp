#include "platform/sqlite/exit_signals.hpp"

#include "platform/exit_signal_mask.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::exit_signals {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// How long an ending waits for the writers: a commit takes milliseconds, a stuck disk must not
// keep the process from going.
constexpr std::chrono::milliseconds kFlushWait{2000};
// Sent to the signal thread by a crashing thread (with gCrash set): it is always waited for.
constexpr int kWakeSignal = SIGTERM;

struct Watched {
    std::mutex mutex; // also held across a fork, so that a child never inherits it taken
    std::vector<SignalFlushed*> writers;
    void (*closeRequest)() = nullptr;
};

// Never destroyed: the signal thread may use it while the process exits.
Watched& watched() {
    static auto* state = new Watched;
    return *state;
}

// Shared with the handlers. gProcess is the process whose signal thread gSignalThread is (a
// forked child has none); written last, read first.
std::atomic<pid_t> gProcess{0};
pthread_t gSignalThread{};
std::atomic<int> gCrash{0};
std::atomic<bool> gCrashFlushed{false};
bool gTaken[NSIG] = {};              // not ignored when the process started
struct sigaction gPrevious[NSIG] {}; // the handling before ours

bool signalThreadRuns() {
    return gProcess.load(std::memory_order_acquire) == getpid();
}

void flushAll() {
    const Clock::time_point deadline = Clock::now() + kFlushWait;
    Watched& state = watched();
    std::lock_guard lock(state.mutex);
    for (SignalFlushed* writer : state.writers)
        writer->flushForSignal(deadline);
}

void restorePrevious(int signal) {
    sigaction(signal, &gPrevious[signal], nullptr);
}

// A TERM, INT, HUP or QUIT that lands on a thread that does not block it.
void forward(int signal) {
    const int savedErrno = errno;
    if (signalThreadRuns()) {
        pthread_kill(gSignalThread, signal);
    } else {
        restorePrevious(signal);
        raise(signal);
    }
    errno = savedErrno;
}

void onCrash(int signal) {
    const int savedErrno = errno;
    if (signalThreadRuns() && pthread_equal(pthread_self(), gSignalThread) == 0) {
        int none = 0;
        if (gCrash.compare_exchange_strong(none, signal)) pthread_kill(gSignalThread, kWakeSignal);
        const timespec millisecond{0, 1'000'000};
        for (auto waited = kFlushWait.count(); waited > 0 && !gCrashFlushed.load(); --waited)
            nanosleep(&millisecond, nullptr);
    }
    // The process goes as it would have without us: the earlier handling, the signal again.
    restorePrevious(signal);
    errno = savedErrno;
    raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    gTaken[signal] = current.sa_handler != SIG_IGN;
    if (!gTaken[signal]) return;
    if (current.sa_handler != handler) gPrevious[signal] = current;
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

void endAsItWould(int signal) {
    restorePrevious(signal);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(signal);
    // A handler of the program's own took it, and the process goes on.
    pthread_sigmask(SIG_BLOCK, &one, nullptr);
    install(signal, forward, SA_RESTART);
}

void takeSignals() {
    const sigset_t set = exitSignalMask();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        if (gCrash.load() != 0) {
            flushAll();
            gCrashFlushed.store(true);
            continue;
        }
        if (!gTaken[signal]) continue;
        if (signal == SIGTERM || signal == SIGINT) {
            Watched& state = watched();
            std::lock_guard lock(state.mutex);
            if (state.closeRequest != nullptr) {
                state.closeRequest();
                continue;
            }
        }
        flushAll();
        endAsItWould(signal);
    }
}

void beforeFork() {
    watched().mutex.lock();
}
void afterForkInParent() {
    watched().mutex.unlock();
}
// The child has no signal thread: it takes the signals as it would have, until it starts a
// writer of its own (and a program it executes gets them unblocked).
void afterForkInChild() {
    Watched& state = watched();
    state.writers.clear();
    state.closeRequest = nullptr;
    gProcess.store(0);
    gCrash.store(0);
    gCrashFlushed.store(false);
    state.mutex.unlock();
    const sigset_t set = exitSignalMask();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Called with the state's lock held.
void start() {
    blockExitSignals(); // in the thread that starts a writer, and every thread it starts later
    if (signalThreadRuns()) return;
    static std::once_flag forks;
    std::call_once(forks, [] { pthread_atfork(beforeFork, afterForkInParent, afterForkInChild); });
    for (const int signal : kExitSignals)
        install(signal, forward, SA_RESTART);
    for (const int signal : kCrashSignals)
        install(signal, onCrash, SA_RESETHAND);
    std::thread thread(takeSignals);
    gSignalThread = thread.native_handle();
    thread.detach();
    gProcess.store(getpid(), std::memory_order_release);
}

} // namespace

void watch(SignalFlushed& writer) {
    Watched& state = watched();
    std::lock_guard lock(state.mutex);
    start();
    state.writers.push_back(&writer);
}

void unwatch(SignalFlushed& writer) {
    Watched& state = watched();
    std::lock_guard lock(state.mutex);
    std::erase(state.writers, &writer);
}

CloseRequests::CloseRequests(void (*request)()) {
    Watched& state = watched();
    std::lock_guard lock(state.mutex);
    start();
    previous_ = std::exchange(state.closeRequest, request);
}

CloseRequests::~CloseRequests() {
    Watched& state = watched();
    std::lock_guard lock(state.mutex);
    state.closeRequest = previous_;
}

} // namespace platform::exit_signals
