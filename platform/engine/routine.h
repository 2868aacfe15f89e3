#pragma once
// Timed routines: C++20 coroutines owned by a component that wait between their steps.
//   Routine AI::StandWatch() { for (;;) { step(); co_await wait_seconds(0.3f); } }
//   start_routine("StandWatch", StandWatch());
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace rl {

class RoutineScheduler;
struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        RoutineRecord* record = nullptr;  ///< set when the scheduler starts it
        std::exception_ptr exception;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

    /// `co_await SomeRoutine()` runs it as an unnamed nested routine of the same owner.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_{};
};

/// What a routine waits on; kept by the scheduler.
enum class WaitKind { none, game_time, real_time, next_frame, child, condition };

/// A started routine, as returned by `start_routine`; `co_await` on it waits until it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineScheduler* scheduler, std::uint64_t id) : scheduler_(scheduler), id_(id) {}
    bool running() const;
    std::uint64_t id() const { return id_; }

    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const {}

private:
    RoutineScheduler* scheduler_ = nullptr;
    std::uint64_t id_ = 0;
};

struct WaitAwaiter {
    WaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const {}
};

/// Waits this many seconds of game time (stands still while the time scale is 0); at least one frame.
inline WaitAwaiter wait_seconds(float seconds) { return {WaitKind::game_time, seconds, {}}; }
/// Waits this many seconds of real time, whatever the time scale; at least one frame.
inline WaitAwaiter wait_realtime(float seconds) { return {WaitKind::real_time, seconds, {}}; }
/// Waits until the next frame's routine pass.
inline WaitAwaiter next_frame() { return {WaitKind::next_frame, 0.0f, {}}; }
/// Waits until `condition` is true, tested once a frame.
/// GCC 12 destroys a lambda written inside a co_await expression twice; a lambda that captures
/// something with a destructor (a shared_ptr, a string) must be made a local first:
///   auto loaded = [load] { return load->is_done(); };  co_await wait_until(loaded);
inline WaitAwaiter wait_until(std::function<bool()> condition) {
    return {WaitKind::condition, 0.0f, std::move(condition)};
}

struct Routine::NestedAwaiter {
    Routine routine;
    RoutineHandle started;

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle awaiting);
    void await_resume() const {}
};

}  // namespace rl
