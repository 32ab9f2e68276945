#pragma once
// Lines of text from a file descriptor (the standard input) as they arrive, without blocking
// the caller longer than it asks: a game can keep drawing while it waits for a command.

#include <cstddef>
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    // A line longer than `longest` bytes comes out once, as its first `longest` + 1 bytes (so
    // that the caller sees it is too long); the rest of it up to its end-of-line is dropped.
    // The memory held stays in proportion to `longest`, however long a line.
    LineReader(int fd, std::size_t longest) : fd_(fd), longest_(longest) {}

    // The next whole line without its end-of-line, waiting at most `timeoutMs` milliseconds
    // (-1: until one comes). Nothing when none came in time or the input has ended; the last
    // line counts even without an end-of-line.
    std::optional<std::string> next(int timeoutMs);
    // The input has ended and every line was taken.
    bool ended() const { return eof_ && buffer_.empty(); }

private:
    std::optional<std::string> takeLine();

    int fd_;
    std::size_t longest_;
    std::string buffer_;
    bool eof_ = false;
    bool dropping_ = false; // the rest of a line too long, until its end-of-line
};

} // namespace app
