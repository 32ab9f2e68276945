#pragma once
// A VideoEncoder at work on a thread of its own, so that the next picture is drawn while the
// last ones are converted and encoded. Pictures and sound are copied as they are handed in and
// reach the encoder in the order they came, so the film's bytes are the same as with the
// encoder called directly. A few pictures wait at most; handing in more waits for the encoder.

#include "app/film/video_encoder.hpp"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

class EncoderThread {
public:
    // Opens the file and the encoders here; throws VideoError as VideoEncoder does.
    explicit EncoderThread(const VideoEncoder::Settings& settings);
    // Without finish() the encoder stops and the unfinished film is removed.
    ~EncoderThread();
    EncoderThread(const EncoderThread&) = delete;
    EncoderThread& operator=(const EncoderThread&) = delete;

    // As VideoEncoder's; an error of the encoder's thread is thrown by the next call.
    void addPicture(const void* pixels, int pitch);
    void addSound(const float* samples, std::size_t count);
    // Waits until everything handed in is encoded, then finishes the film.
    void finish();
    // Pictures handed in so far.
    int pictures() const { return pictures_; }

private:
    struct Job {
        std::vector<std::uint8_t> pixels; // a picture, else sound
        int pitch = 0;
        std::vector<float> sound;
    };
    static constexpr int kMostWaitingPictures = 3;

    void work();
    void hand(Job job);
    void rethrow();

    VideoEncoder encoder_;
    int height_;
    int pictures_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::vector<std::vector<std::uint8_t>> spare_; // picture buffers to reuse
    int waitingPictures_ = 0;
    bool busy_ = false; // the encoder's thread holds a job
    bool stopping_ = false;
    std::exception_ptr failed_;
    std::thread worker_;
};

} // namespace app
