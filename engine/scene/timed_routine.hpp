#pragma once
// TimedRoutine: a behaviour's routine as a C++20 coroutine. Inside it,
//     co_await eng::WaitSeconds{3};   // game seconds
//     co_await eng::NextFrame{};
//     co_await operation;             // a std::shared_ptr<AsyncOperation>
// Start it with Behaviour::startRoutine; it runs up to its first wait at once
// and ends when its steps are done or its behaviour's object is destroyed.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/scene/async_operation.hpp"

namespace eng {

struct RoutineWait {
    enum class Kind { None, Seconds, NextFrame, Operation } kind = Kind::None;
    float seconds = 0;
    std::shared_ptr<AsyncOperation> operation;
};

class TimedRoutine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine(TimedRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~TimedRoutine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to its runner.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit TimedRoutine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
struct WaitSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::Seconds, seconds, nullptr}};
    }
};

// Waits until the next frame's routine pass.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const {
        return {{RoutineWait::Kind::NextFrame, 0, nullptr}};
    }
};

inline detail::WaitAwaiter operator co_await(std::shared_ptr<AsyncOperation> op) {
    return {{RoutineWait::Kind::Operation, 0, std::move(op)}};
}

}  // namespace eng
