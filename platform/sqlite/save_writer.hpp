#pragma once
// The thread that writes the saves: it owns the save file, takes batches of changed cells from
// the game thread and commits what it holds in one transaction, at most once per interval, or
// at once when a batch is a step that must not be lost (a purchase, a release, a move) or a
// flush is asked for. Batches handed over together are committed together. A failed write is
// kept as the writer's failure: from then on nothing more is written, so the file stays as
// the last good commit left it. On a signal that ends the game the writers commit what they
// were handed before the process goes (platform/sqlite/exit_signals.hpp).

#include "platform/sqlite/exit_signals.hpp"
#include "platform/sqlite/save_file.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

namespace platform {

class SaveWriter final : public SignalFlushed {
public:
    SaveWriter(std::unique_ptr<SaveFile> file, std::chrono::milliseconds interval);
    // Commits everything handed over, then stops; a failure then is printed, unless it was
    // reported already.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Adds the cells to what the next commit writes, as one batch; `step`: commit at once.
    void handOver(SaveCells&& cells, bool step);
    // Return once every step handed over, or everything handed over, is on the disk. Throw
    // the failure (SaveStoreError) when the writer failed.
    void awaitSteps();
    void flush();
    // Throws the failure, if any; cheap while there is none.
    void throwIfFailed() const {
        if (failed_.load(std::memory_order_acquire)) throwFailure();
    }

    // The batches handed over (numbered from 1) that are on the disk: the first so many.
    std::uint64_t committedBatches() const {
        return committedUpTo_.load(std::memory_order_acquire);
    }

    void flushForSignal(std::chrono::steady_clock::time_point deadline) override;

private:
    void run();
    void checkpointAtStop();
    bool commitDue(std::chrono::steady_clock::time_point now) const;
    void awaitCommitted(std::uint64_t number, std::unique_lock<std::mutex>& lock);
    [[noreturn]] void throwFailure() const;

    std::unique_ptr<SaveFile> file_; // the writer thread's alone once it runs
    const std::chrono::milliseconds interval_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // the writer: something to do
    std::condition_variable committed_; // the game thread: a commit ended
    std::unordered_map<std::string, SaveCell> pending_;
    std::uint64_t handedOver_ = 0;
    std::atomic<std::uint64_t> committedUpTo_{0}; // written under the lock, read without
    std::uint64_t urgentUpTo_ = 0;                // steps and flushes asked for, by batch number
    std::uint64_t lastStep_ = 0;                  // the game thread's own: its latest step's batch
    std::chrono::steady_clock::time_point lastCommit_{};
    std::optional<std::string> failure_;
    std::atomic<bool> failed_{false};
    mutable std::atomic<bool> failureReported_{false};
    bool stopping_ = false;

    std::thread thread_;
};

} // namespace platform
