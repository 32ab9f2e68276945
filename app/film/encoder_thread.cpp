/*
 * Copies each picture or stretch of sound into a job, queues it, and lets one worker thread feed
 * the jobs to the encoder, first in, first out. mutex_ guards the queue, the spare buffers,
 * waitingPictures_ and the stored error; changed_ carries the signals both ways, so each waiter
 * checks a predicate of its own. The encoder is used without the lock: by the worker while busy_
 * is set, and by finish() once the queue is empty and busy_ is false.
 */
#include "app/film/encoder_thread.hpp"

#include <cstring>

namespace app {

// worker_ is declared last in the class, so the thread starts only when the encoder, the mutex and
// the queue it uses exist.
EncoderThread::EncoderThread(const VideoEncoder::Settings& settings)
    : encoder_(settings), height_(settings.height), worker_([this] { work(); }) {}

EncoderThread::~EncoderThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void EncoderThread::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            // After a failure jobs are still taken but dropped, so waitingPictures_ keeps falling
            // and finish() sees the queue run empty.
            if (failed_ == nullptr) {
                if (job.pixels.empty())
                    encoder_.addSound(job.sound.data(), job.sound.size());
                else
                    encoder_.addPicture(job.pixels.data(), job.pitch);
            }
        } catch (...) {
            lock.lock();
            failed_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        busy_ = false;
        if (!job.pixels.empty()) {
            // A slot frees up only after encoding, so the limit of three includes the picture in
            // work.
            --waitingPictures_;
            spare_.push_back(std::move(job.pixels));
        }
        changed_.notify_all();
    }
}

void EncoderThread::rethrow() {
    if (failed_) std::rethrow_exception(failed_);
}

void EncoderThread::hand(Job job) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void EncoderThread::addPicture(const void* pixels, int pitch) {
    const std::size_t bytes = static_cast<std::size_t>(pitch) * static_cast<std::size_t>(height_);
    Job job;
    job.pitch = pitch;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(
            lock, [this] { return waitingPictures_ < kMostWaitingPictures || failed_ != nullptr; });
        // The error stays stored, so later calls throw it again.
        rethrow();
        ++waitingPictures_;
        if (!spare_.empty()) {
            job.pixels = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    job.pixels.resize(bytes);
    std::memcpy(job.pixels.data(), pixels, bytes);
    ++pictures_;
    hand(std::move(job));
}

void EncoderThread::addSound(const float* samples, std::size_t count) {
    if (count == 0) return;
    Job job;
    job.sound.assign(samples, samples + count);
    {
        const std::lock_guard lock(mutex_);
        rethrow();
    }
    hand(std::move(job));
}

void EncoderThread::finish() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
        rethrow();
    }
    // The encoder's thread waits for work that no longer comes: the encoder is ours now.
    encoder_.finish();
}

} // namespace app
