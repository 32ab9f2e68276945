/*
 * Cuts a stream of bytes into lines: `next` tries `takeLine` on what is buffered, and reads
 * another chunk only when that yields nothing. The two share the buffer, the end-of-input flag and
 * the flag for skipping an overlong line's tail.
 */
#include "app/line_reader.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace app {

std::optional<std::string> LineReader::takeLine() {
    auto end = buffer_.find('\n');
    if (dropping_) {
        if (end == std::string::npos) {
            buffer_.clear();
            return std::nullopt;
        }
        buffer_.erase(0, end + 1);
        dropping_ = false;
        // What follows the dropped tail may already hold a whole line.
        end = buffer_.find('\n');
    }
    if (end == std::string::npos) {
        // One more byte than allowed: a CR before the end-of-line may still come.
        if (buffer_.size() > longest_ + 1) {
            // With `longest_` 4, a buffered "abcdef" comes out as "abcde" and the rest is skipped.
            std::string cut = buffer_.substr(0, longest_ + 1);
            buffer_.clear();
            dropping_ = true;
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
        // The loop goes round once more, so that `takeLine` can hand out an unterminated last
        // line.
        if (n <= 0)
            eof_ = true; // the end, or an input that cannot be read: both end the commands
        else
            buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace app
