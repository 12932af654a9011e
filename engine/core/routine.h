// Routines: C++20 coroutines hosted by a component and resumed by the Runtime.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds{0.5f};
//       ...
//   }
//   StartRoutine(Blink());
//
// A routine that is a member function may use `this`: it never outlives its host.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, NextFixedStep };

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : m_Handle(h) {}
    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_Handle) m_Handle.destroy();
            m_Handle = std::exchange(o.m_Handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (m_Handle) m_Handle.destroy();
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(m_Handle, {}); }

private:
    std::coroutine_handle<promise_type> m_Handle;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the first frame in which `seconds` of game time have passed.
struct WaitForSeconds {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::GameSeconds, seconds}; }
};
// The same in real time, which the time scale does not touch.
struct WaitForSecondsRealtime {
    float seconds;
    detail::WaitAwaiter operator co_await() const { return {WaitKind::RealSeconds, seconds}; }
};
// Resumes in the next frame's routine phase.
struct NextFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFrame, 0}; }
};
// Resumes after the frame has been rendered.
struct WaitForEndOfFrame {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::EndOfFrame, 0}; }
};
// Resumes after the physics-step callbacks of the next physics step.
struct WaitForFixedUpdate {
    detail::WaitAwaiter operator co_await() const { return {WaitKind::NextFixedStep, 0}; }
};

// Refers to a started routine; stopping one that has ended is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : m_State(std::move(s)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    const std::shared_ptr<detail::RoutineState>& State() const { return m_State; }

private:
    std::shared_ptr<detail::RoutineState> m_State;
};

}  // namespace engine
