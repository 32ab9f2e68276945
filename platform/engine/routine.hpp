#pragma once
// Delayed sequences as coroutines: `co_await nextFrame();`, `co_await seconds(s);`.
// A routine is started with Scene::start and resumed in the frame's sequence phase.

#include <exception>
#include <utility>
// The browser's standard library (libc++ 13) has coroutines only as experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coro
#endif

namespace engine {

struct WaitRequest {
    enum class Kind { frame, seconds } kind = Kind::frame;
    float seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(coro::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    void resume() {
        if (!done()) handle_.resume();
    }
    // Needs a routine that holds a coroutine; check done() first, which is true for an empty one.
    const WaitRequest& waiting() const { return handle_.promise().wait; }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    coro::coroutine_handle<promise_type> handle_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = request;
    }
    void await_resume() const noexcept {}
};

// Resume in the next frame's sequence phase.
inline WaitAwaiter nextFrame() {
    return {{WaitRequest::Kind::frame, 0}};
}
// Resume once this much scaled time has passed.
inline WaitAwaiter seconds(float s) {
    return {{WaitRequest::Kind::seconds, s}};
}

} // namespace engine
