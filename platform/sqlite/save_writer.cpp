#include "platform/sqlite/save_writer.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fmt/core.h>
#include <pthread.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often an idle writer looks whether a fatal signal arrived: a signal handler cannot wake
// a condition variable.
constexpr std::chrono::milliseconds kSignalPoll{50};
// How long a fatal signal waits for the writers before the process goes as it would have.
constexpr long kSignalWaitMs = 1000;

constexpr int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};

// Shared with the signal handler: only lock-free atomics.
std::atomic<bool> gSignalled{false};
std::atomic<int> gWriters{0};
std::atomic<int> gFlushedForSignal{0};
std::atomic<pid_t> gProcess{0}; // a forked child has no writer threads to wait for
struct sigaction gPrevious[sizeof kFatalSignals / sizeof kFatalSignals[0]];

void onFatalSignal(int signal) {
    const int savedErrno = errno;
    if (getpid() == gProcess.load()) {
        gSignalled.store(true);
        for (long waited = 0; waited < kSignalWaitMs && gFlushedForSignal.load() < gWriters.load();
             ++waited) {
            const timespec millisecond{0, 1'000'000};
            nanosleep(&millisecond, nullptr);
        }
    }
    // The process goes as it would have without us: the earlier handling, signal raised again.
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal) sigaction(signal, &gPrevious[i], nullptr);
    errno = savedErrno;
    raise(signal);
}

void installSignalHandlers() {
    // A forked child that opens a store of its own waits for its own writers.
    gProcess.store(getpid());
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
            struct sigaction action {};
            action.sa_handler = onFatalSignal;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            sigaction(kFatalSignals[i], &action, &gPrevious[i]);
        }
    });
}

// The writer never takes an asynchronous signal: the thread it lands on waits for the writer.
void blockAsyncSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT})
        sigaddset(&set, signal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

SaveWriter::SaveWriter(std::unique_ptr<SaveFile> file, std::chrono::milliseconds interval)
    // The interval counts from the start, not from the clock's epoch (on a machine up for
    // longer than the interval, the first save would be committed at once).
    : file_(std::move(file)), interval_(interval), lastCommit_(Clock::now()) {
    installSignalHandlers();
    gWriters.fetch_add(1);
    thread_ = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    gWriters.fetch_sub(1);
    if (flushedForSignal_) gFlushedForSignal.fetch_sub(1);
    if (failure_ && !failureReported_) fmt::print(stderr, "{}\n", *failure_);
}

void SaveWriter::handOver(SaveCells&& cells, bool step) {
    if (cells.empty()) return;
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t number = ++handedOver_;
        // An idle writer sleeps until there is something to write; a step is written at once.
        wake = pending_.empty() || step;
        for (auto& [key, cell] : cells)
            pending_.insert_or_assign(std::move(key), std::move(cell));
        if (step) urgentUpTo_ = lastStep_ = number;
    }
    if (wake) wake_.notify_one();
}

void SaveWriter::awaitSteps() {
    // Every frame asks: most find the last step on the disk long since.
    if (committedUpTo_.load(std::memory_order_acquire) >= lastStep_) {
        throwIfFailed();
        return;
    }
    std::unique_lock lock(mutex_);
    awaitCommitted(lastStep_, lock);
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    awaitCommitted(handedOver_, lock);
}

void SaveWriter::awaitCommitted(std::uint64_t number, std::unique_lock<std::mutex>& lock) {
    if (committedUpTo_ < number && !failure_) {
        if (urgentUpTo_ < number) {
            urgentUpTo_ = number;
            wake_.notify_one();
        }
        committed_.wait(lock, [&] { return committedUpTo_ >= number || failure_; });
    }
    if (failure_) {
        lock.unlock();
        throwFailure();
    }
}

void SaveWriter::throwFailure() const {
    failureReported_.store(true);
    std::lock_guard lock(mutex_);
    throw SaveStoreError(*failure_);
}

bool SaveWriter::commitDue(Clock::time_point now) const {
    return stopping_ || urgentUpTo_ > committedUpTo_ || gSignalled.load() ||
           now >= lastCommit_ + interval_;
}

void SaveWriter::run() {
    blockAsyncSignals();
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (failure_ || pending_.empty()) {
            if (gSignalled.load() && !flushedForSignal_) {
                flushedForSignal_ = true;
                gFlushedForSignal.fetch_add(1);
            }
            if (stopping_) return;
            wake_.wait_for(lock, kSignalPoll);
            continue;
        }
        if (!commitDue(now)) {
            wake_.wait_until(lock, std::min(lastCommit_ + interval_, now + kSignalPoll));
            continue;
        }
        SaveCells batch(std::make_move_iterator(pending_.begin()),
                        std::make_move_iterator(pending_.end()));
        pending_.clear();
        const std::uint64_t upTo = handedOver_;
        lastCommit_ = now;
        lock.unlock();
        std::optional<std::string> error;
        try {
            file_->write(batch);
        } catch (const SaveStoreError& e) {
            error = e.what();
        }
        lock.lock();
        if (error) {
            failure_ = std::move(error);
            failed_.store(true, std::memory_order_release);
        } else
            committedUpTo_.store(upTo, std::memory_order_release);
        committed_.notify_all();
    }
}

} // namespace platform
