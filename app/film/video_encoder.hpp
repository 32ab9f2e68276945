#pragma once
// Writes an MP4 film with FFmpeg's libraries: H.264 pictures (libx264, taken by name) and AAC
// stereo sound. Pictures come as the offscreen renderer's 32-bit ARGB pixels, sound as mono
// samples that play on both sides. A film that is not finished is removed, so that a half
// written file is never taken for a whole one.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

namespace app {

class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoEncoder {
public:
    struct Settings {
        std::string path;
        int width = 1080; // even
        int height = 1920;
        int fps = 30;
        int sampleRate = 44100;
    };

    // Opens the file and both encoders; throws VideoError saying what is missing (the H.264
    // encoder) or what failed.
    explicit VideoEncoder(const Settings& settings);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // The next picture, shown for 1/fps s: `pitch` bytes a row of the settings' size.
    void addPicture(const void* pixels, int pitch);
    // The next stretch of sound, mono in [-1, 1] at the sample rate.
    void addSound(const float* samples, std::size_t count);
    // Drains both encoders and writes the end of the file.
    void finish();

    int pictures() const;

private:
    struct Streams;
    std::unique_ptr<Streams> s_;
};

} // namespace app
