#pragma once
// Routines: C++20 coroutines run by the engine, one per StartCoroutine call.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first co_await, then resumes in a later frame:
// Wait(seconds), NextFrame() and Until(pred) resume in the routine phase after Update;
// EndOfFrame() resumes after drawing; co_await on an AsyncOperation resumes once it is
// done; co_await on another Routine (or a started Coroutine) resumes when that one ends.
// A routine stops for good when its component's node is deactivated or destroyed, or by
// StopCoroutine / StopAllCoroutines. An exception escaping a routine is logged and ends
// it. Lambdas used as routines must not capture by reference what dies before them.

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

namespace detail {
struct RoutineRecord;
}

class Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        detail::RoutineRecord* record = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine to the engine, which owns it from then on.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    struct ChildAwaiter;
    // Runs this routine as a child on the awaiting routine's component.
    ChildAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started routine, as StartCoroutine returns it. Copyable; reads as not running once
// the routine has ended or been stopped.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}
    bool running() const;
    const std::weak_ptr<detail::RoutineRecord>& record() const { return record_; }

    struct Awaiter;
    Awaiter operator co_await() const;

private:
    std::weak_ptr<detail::RoutineRecord> record_;
};

// --- Wait instructions ---

struct Wait {
    explicit Wait(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

struct AsyncAwaiter {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

template <class Op>
requires std::derived_from<Op, AsyncOperation> AsyncAwaiter
operator co_await(const std::shared_ptr<Op>& op) {
    return AsyncAwaiter{op};
}

struct Routine::ChildAwaiter {
    Routine::Handle child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

struct Coroutine::Awaiter {
    std::weak_ptr<detail::RoutineRecord> target;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle parent) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
