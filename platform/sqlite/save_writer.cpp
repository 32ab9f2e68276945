#include "platform/sqlite/save_writer.hpp"

#include "platform/error_line.hpp"
#include "platform/exit_signal_mask.hpp"

#include <cstdio>
#include <fmt/core.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

} // namespace

SaveWriter::SaveWriter(std::unique_ptr<SaveFile> file, std::chrono::milliseconds interval)
    // The interval counts from the start, not from the clock's epoch (on a machine up for
    // longer than the interval, the first save would be committed at once).
    : file_(std::move(file)), interval_(interval), lastCommit_(Clock::now()) {
    thread_ = std::thread([this] { run(); });
    exit_signals::watch(*this);
}

SaveWriter::~SaveWriter() {
    exit_signals::unwatch(*this);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    if (failure_ && !failureReported_) printErrorLine("{}", *failure_);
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

void SaveWriter::flushForSignal(Clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    const std::uint64_t number = handedOver_;
    if (committedUpTo_ >= number || failure_) return;
    if (urgentUpTo_ < number) {
        urgentUpTo_ = number;
        wake_.notify_one();
    }
    committed_.wait_until(lock, deadline,
                          [&] { return committedUpTo_ >= number || failure_.has_value(); });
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
    return stopping_ || urgentUpTo_ > committedUpTo_ || now >= lastCommit_ + interval_;
}

// At quit the journal is folded into the file, so that what stays on the disk is the save
// alone; a failure is reported as a commit's would be.
void SaveWriter::checkpointAtStop() {
    try {
        file_->checkpoint();
    } catch (const SaveStoreError& e) {
        failure_ = e.what();
        failed_.store(true, std::memory_order_release);
    }
}

void SaveWriter::run() {
    blockExitSignals();
    std::unique_lock lock(mutex_);
    for (;;) {
        const Clock::time_point now = Clock::now();
        if (failure_ || pending_.empty()) {
            if (stopping_) {
                if (!failure_) checkpointAtStop();
                return;
            }
            wake_.wait(lock);
            continue;
        }
        if (!commitDue(now)) {
            wake_.wait_until(lock, lastCommit_ + interval_);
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
