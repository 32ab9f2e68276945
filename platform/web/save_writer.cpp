// The save writer of the browser build, which has no threads: the game thread commits the
// saves itself, at the same moments the writer thread would (a step or a flush at once, the
// rest once the interval has passed), and then has the page copy the save folder into the
// browser's storage (IndexedDB). A failed write is kept and thrown as the threaded writer does.

#include "platform/sqlite/save_writer.hpp"

#include <emscripten.h>
#include <fmt/core.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The page keeps the folder in memory: what is committed reaches the browser's storage when the
// page copies it there, after each commit.
void persist() {
    EM_ASM({
        if (Module.riffhousePersist) Module.riffhousePersist();
    });
}

} // namespace

SaveWriter::SaveWriter(std::unique_ptr<SaveFile> file, std::chrono::milliseconds interval)
    : file_(std::move(file)), interval_(interval), lastCommit_(Clock::now()) {}

SaveWriter::~SaveWriter() {
    try {
        flush();
        // The journal folded into the save at the end, as the thread does.
        file_->checkpoint();
        persist();
    } catch (const SaveStoreError& e) {
        if (!failure_) failure_ = e.what();
        // Printed below, unless it was thrown to the game already.
    }
    if (failure_ && !failureReported_) fmt::print(stderr, "{}\n", *failure_);
}

// The page takes no signals; this is what one would ask for.
void SaveWriter::flushForSignal(std::chrono::steady_clock::time_point) {
    try {
        flush();
    } catch (const SaveStoreError&) {
        // Kept as the writer's failure.
    }
}

void SaveWriter::handOver(SaveCells&& cells, bool step) {
    if (cells.empty()) return;
    ++handedOver_;
    for (auto& [key, cell] : cells)
        pending_.insert_or_assign(std::move(key), std::move(cell));
    if (step) lastStep_ = handedOver_;
    if (!step && Clock::now() < lastCommit_ + interval_) return;
    try {
        flush();
    } catch (const SaveStoreError&) {
        // As with the thread: the game learns of it before its next frame.
        failureReported_.store(false);
    }
}

void SaveWriter::awaitSteps() {
    // Steps were committed when they were handed over.
    throwIfFailed();
}

void SaveWriter::flush() {
    if (failure_) throwFailure();
    if (pending_.empty()) return;
    SaveCells batch(std::make_move_iterator(pending_.begin()),
                    std::make_move_iterator(pending_.end()));
    pending_.clear();
    lastCommit_ = Clock::now();
    try {
        file_->write(batch);
    } catch (const SaveStoreError& e) {
        failure_ = e.what();
        failed_.store(true);
        throwFailure();
    }
    committedUpTo_.store(handedOver_);
    persist();
}

void SaveWriter::throwFailure() const {
    failureReported_.store(true);
    throw SaveStoreError(*failure_);
}

} // namespace platform
