#pragma once
// Lines of text from a file descriptor (the standard input) as they arrive, without blocking
// the caller longer than it asks: a game can keep drawing while it waits for a command.

#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd) {}

    // The next whole line without its end-of-line, waiting at most `timeoutMs` milliseconds
    // (-1: until one comes). Nothing when none came in time or the input has ended; the last
    // line counts even without an end-of-line.
    std::optional<std::string> next(int timeoutMs);
    // The input has ended and every line was taken.
    bool ended() const { return eof_ && buffer_.empty(); }

private:
    std::optional<std::string> takeLine();

    int fd_;
    std::string buffer_;
    bool eof_ = false;
};

} // namespace app
