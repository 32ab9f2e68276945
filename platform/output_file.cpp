#include "platform/output_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void refuse(const fs::path& path, std::string why) {
    throw OutputFileError("cannot write", path, std::move(why));
}

// What a non-plain file is, for the message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a plain file";
}

} // namespace

void checkOutputPath(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) refuse(path, kindOf(st.st_mode));
        return;
    }
    if (errno != ENOENT && errno != ENOTDIR) return; // opening it tells why
    // The nearest folder up the path that is there: a file on the way is the cause.
    fs::path folder = path;
    do {
        folder = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
    } while (::stat(folder.c_str(), &st) != 0 && folder != folder.parent_path() &&
             (errno == ENOENT || errno == ENOTDIR));
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (::stat(folder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
        refuse(path, folder.string() + " is a file, not a folder");
    if (folder != parent) refuse(path, "the folder " + parent.string() + " does not exist");
}

OutputFile::OutputFile(fs::path path, Mode mode) : path_(std::move(path)), mode_(mode) {
    checkOutputPath(path_);
    // Without blocking: a named pipe put there since the check fails instead of waiting for a
    // reader, and is refused below.
    const int flags =
        O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (mode == Mode::append ? O_APPEND : O_TRUNC);
    fd_ = ::open(path_.c_str(), flags, 0644);
    if (fd_ < 0) refuse(path_, std::strerror(errno));
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        refuse(path_, kindOf(st.st_mode));
    }
    start_ = static_cast<std::uint64_t>(st.st_size);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) takeBack();
}

void OutputFile::takeBack() {
    if (mode_ == Mode::append) {
        // Failing that too, nothing more can be done: the message names the file.
        [[maybe_unused]] const int cut = ::ftruncate(fd_, static_cast<off_t>(start_));
        ::close(fd_);
    } else {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    fd_ = -1;
}

void OutputFile::fail(int error) {
    takeBack();
    refuse(path_, std::strerror(error));
}

void OutputFile::write(std::string_view bytes) {
    if (fd_ < 0) refuse(path_, "the file was already closed");
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) fail(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void OutputFile::finish() {
    if (fd_ < 0) refuse(path_, "the file was already closed");
    // A disk that fills as the kernel writes back says so here, not at write. An append (the
    // analytics log, written at every purchase on the game's thread) does not wait for it.
    if (mode_ == Mode::replace && ::fsync(fd_) != 0) fail(errno);
    const int closed = ::close(fd_);
    const int error = errno;
    fd_ = -1;
    if (closed != 0 && error != EINTR) {
        if (mode_ == Mode::replace) ::unlink(path_.c_str());
        refuse(path_, std::strerror(error));
    }
}

void writeWholeFile(const fs::path& path, std::string_view bytes) {
    OutputFile file(path);
    file.write(bytes);
    file.finish();
}

void copyWholeFile(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw OutputFileError("cannot copy", from, std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{in};
    OutputFile out(to);
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw OutputFileError("cannot copy", from, std::strerror(errno));
        if (n == 0) break;
        out.write(std::string_view(chunk, static_cast<std::size_t>(n)));
    }
    out.finish();
}

} // namespace platform
