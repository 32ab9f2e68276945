#include "app/line_reader.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace app {
namespace {

// A longer run without an end-of-line is cut into lines of this size (each then refused as a
// command), so that an endless one cannot fill the memory.
constexpr std::size_t kLongestLine = 1 << 16;

} // namespace

std::optional<std::string> LineReader::takeLine() {
    const auto end = buffer_.find('\n');
    if (end == std::string::npos) {
        if (buffer_.size() >= kLongestLine) {
            std::string cut = buffer_.substr(0, kLongestLine);
            buffer_.erase(0, kLongestLine);
            return cut;
        }
        if (!eof_ || buffer_.empty()) return std::nullopt;
        std::string last = std::move(buffer_);
        buffer_.clear();
        return last;
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

std::optional<std::string> LineReader::next(int timeoutMs) {
    while (true) {
        if (auto line = takeLine()) return line;
        if (eof_) return std::nullopt;
        pollfd in{fd_, POLLIN, 0};
        const int ready = poll(&in, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ready < 0 ? -1 : read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            eof_ = true; // the end, or an input that cannot be read: both end the commands
        else
            buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace app
