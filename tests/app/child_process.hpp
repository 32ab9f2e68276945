#pragma once
// The game's binary in a child process, with its output captured: run to its end, optionally
// as another user or with a limit on the size of the files it writes (a full disk), or killed
// at a moment of the test's choosing.

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

struct ChildLimits {
    std::optional<uid_t> user;          // runs as this user and group (a test run as root)
    std::optional<rlim_t> maxFileBytes; // a write beyond fails as on a full disk
    bool input = false;                 // stdin is a socket the test writes to (else empty)
    bool unreadErrors = false;          // stderr is a pipe whose reader has gone
};

// An ordinary user for checks that root would pass by its rights alone.
constexpr uid_t kNobody = 65534;

class Child {
public:
    using Clock = std::chrono::steady_clock;

    // Starts the binary with the arguments; stdin is empty unless `limits.input` asks for a
    // pipe.
    explicit Child(const std::vector<std::string>& args, const ChildLimits& limits = {}) {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        int out[2], err[2], in[2] = {-1, -1};
        if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 ||
            (limits.input && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0))
            throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            // Only async-signal-safe calls until exec: the test process has threads.
            const int source = limits.input ? in[0] : open("/dev/null", O_RDONLY);
            dup2(source, 0);
            dup2(out[1], 1);
            dup2(err[1], 2);
            if (limits.unreadErrors) {
                int gone[2];
                if (pipe(gone) != 0) _exit(127);
                close(gone[0]);
                dup2(gone[1], 2);
            }
            if (limits.maxFileBytes) {
                const rlimit limit{*limits.maxFileBytes, *limits.maxFileBytes};
                setrlimit(RLIMIT_FSIZE, &limit);
                signal(SIGXFSZ, SIG_IGN); // the write fails instead of killing the program
            }
            if (limits.user && (setgid(*limits.user) != 0 || setuid(*limits.user) != 0)) _exit(127);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        outFd_ = out[0];
        errFd_ = err[0];
        if (limits.input) {
            close(in[0]);
            inFd_ = in[1];
        }
    }

    ~Child() {
        if (pid_ > 0) {
            kill();
            wait();
        }
        closePipes();
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Collects output until both streams end (true) or `until` passes (false).
    bool read(Clock::time_point until) {
        while (outFd_ >= 0 || errFd_ >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0) return false;
            pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
            drain(fds[0], outFd_, out_);
            drain(fds[1], errFd_, err_);
        }
        return true;
    }

    // Writes to the child's stdin (see ChildLimits::input); a child that is gone makes it
    // throw rather than end the test with SIGPIPE.
    void send(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::send(inFd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::runtime_error("the child's input is closed");
            done += static_cast<std::size_t>(n);
        }
    }
    // The end of the child's input.
    void closeInput() {
        if (inFd_ >= 0) close(inFd_);
        inFd_ = -1;
    }
    // The next line the child prints on stdout, without its end-of-line; nothing when none
    // comes before `until` or stdout ends first.
    std::optional<std::string> readLine(Clock::time_point until) {
        while (true) {
            const auto end = out_.find('\n', taken_);
            if (end != std::string::npos) {
                std::string line = out_.substr(taken_, end - taken_);
                taken_ = end + 1;
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (outFd_ < 0 || left.count() <= 0) return std::nullopt;
            pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
            if (poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
            drain(fds[0], outFd_, out_);
            drain(fds[1], errFd_, err_);
        }
    }

    // The test stops reading: the child's next write to stdout fails.
    void closeOutput() {
        if (outFd_ >= 0) close(outFd_);
        outFd_ = -1;
    }

    pid_t pid() const { return pid_; }
    void kill() { ::kill(pid_, SIGKILL); }
    void sendSignal(int number) { ::kill(pid_, number); }
    // Asks the child to end as a window's close would (SDL turns SIGTERM into a quit).
    void terminate() { ::kill(pid_, SIGTERM); }

    // Reaps the child: its exit status, or 128 + the signal that ended it.
    int wait() {
        int raw = 0;
        while (waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    static void drain(const pollfd& polled, int& fd, std::string& into) {
        if (fd < 0 || polled.revents == 0) return;
        char buffer[8192];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(fd);
            fd = -1;
        }
    }
    void closePipes() {
        for (int* fd : {&outFd_, &errFd_, &inFd_}) {
            if (*fd >= 0) close(*fd);
            *fd = -1;
        }
    }

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int inFd_ = -1;
    std::size_t taken_ = 0; // of out_, by readLine
    std::string out_;
    std::string err_;
};

struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs to the end; a child still running after a minute counts as hung and is killed.
inline Finished runChild(const std::vector<std::string>& args, const ChildLimits& limits = {}) {
    Child child(args, limits);
    const bool ended = child.read(Child::Clock::now() + std::chrono::minutes(1));
    if (!ended) child.kill();
    Finished finished;
    finished.status = child.wait();
    finished.out = child.out();
    finished.err = child.err();
    return finished;
}

} // namespace testing_support
