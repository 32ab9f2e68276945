#pragma once
// A file the program writes for the player (a picture, a film, a recording and its save copy,
// a report, the preferences, the analytics log). The path must be a plain file or name nothing
// yet: a named pipe nobody reads would hang the writer, a device would swallow the bytes. Every
// byte is checked on its way to the disk; a file that cannot be finished is removed (one that
// was appended to is cut back to where it began), so that a full disk never leaves a cut file
// that looks whole.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// what() is "cannot write PATH: why" ("cannot copy PATH: why" for the file a copy reads).
class OutputFileError : public std::runtime_error {
public:
    OutputFileError(const std::string& verb, const std::filesystem::path& path, std::string why)
        : std::runtime_error(verb + " " + path.string() + ": " + why), why_(std::move(why)) {}
    // The cause alone: "No space left on device", "is a named pipe, not a file".
    const std::string& why() const { return why_; }

private:
    std::string why_;
};

// Throws OutputFileError when `path` is not a plain file (a folder, a named pipe, a device, a
// socket) or its folder does not exist; a path that names nothing yet passes.
void checkOutputPath(const std::filesystem::path& path);

class OutputFile {
public:
    enum class Mode { replace, append };

    // Creates the file (replace: empties it). Throws OutputFileError as checkOutputPath does,
    // or when it cannot be opened.
    explicit OutputFile(std::filesystem::path path, Mode mode = Mode::replace);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Not finished: the file is taken back (see above).
    ~OutputFile();

    // Throws OutputFileError, the file already taken back, when not every byte is written.
    void write(std::string_view bytes);
    // Every byte on the disk (an append: handed to the system) and the file closed; throws
    // OutputFileError (the file taken back) when not.
    void finish();
    const std::filesystem::path& path() const { return path_; }
    // Neither finished nor taken back yet.
    bool open() const { return fd_ >= 0; }

private:
    [[noreturn]] void fail(int error);
    void takeBack();

    std::filesystem::path path_;
    Mode mode_;
    int fd_ = -1;
    std::uint64_t start_ = 0; // the size the file had when an append began
};

// The whole of `bytes` as the file `path`, through OutputFile.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);
// A copy of the file `from` at `to`, through OutputFile; a failure to read `from` is told as
// "cannot copy FROM: why".
void copyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace platform
