#pragma once
// A frame-stepped routine: a C++20 coroutine that returns Routine and waits with co_await.
//
//   Routine Panel::Blink() {
//       co_await Seconds(0.3f);        // scaled time (Time::deltaTime)
//       co_await RealSeconds(1.0f);    // real time, ignores Time::timeScale
//       co_await NextFrame();          // after the next frame's Update
//       co_await EndOfFrame();         // after this frame is drawn
//       co_await Until([this] { return !paused_; });
//       co_await FadeOut();            // another Routine, run as a child to its end
//   }
//   Routines::Start(this, Blink());
//
// A Routine does nothing until Routines::Start hands it to the scheduler (or a running routine
// awaits it). Every wait must be awaited from inside a routine that the scheduler runs.
//
// Lifetime: the coroutine frame keeps its parameters by value, but `this` and references are the
// caller's business. A lambda coroutine must not capture: its captures die with the lambda.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

namespace detail {
struct RoutineTask;
enum class RoutineWait : uint8_t { NextFrame, EndOfFrame, Seconds, RealSeconds, Until };
// Records what the task now waits for; the scheduler resumes `leaf` when it is met.
void ParkRoutine(RoutineTask* task, std::coroutine_handle<> leaf, RoutineWait wait, float seconds,
                 const std::function<bool()>* until);
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        detail::RoutineTask* task = nullptr;  // the started routine this frame runs in
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            // A child hands control straight back to its parent; a top routine to the scheduler.
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // False once started or moved from.
    bool valid() const { return static_cast<bool>(handle_); }
    // Gives up the coroutine frame (the scheduler takes it over).
    Handle Release() { return std::exchange(handle_, {}); }

    // `co_await Child();` runs the child at once, up to its first wait, and resumes the parent
    // when the child ends. An exception that ends the child comes out of the co_await.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            child.promise().task = parent.promise().task;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    ChildAwaiter operator co_await() const noexcept { return ChildAwaiter{handle_}; }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resumes after the component updates of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h.promise().task, h, detail::RoutineWait::NextFrame, 0.0f, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes after drawing, at the end of this frame (of the next one when already there).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h.promise().task, h, detail::RoutineWait::EndOfFrame, 0.0f, nullptr);
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame by which `seconds` of scaled time have passed (next frame at least).
struct Seconds {
    explicit Seconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h.promise().task, h, detail::RoutineWait::Seconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// As Seconds, in real time: Time::timeScale does not slow or hold it.
struct RealSeconds {
    explicit RealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h.promise().task, h, detail::RoutineWait::RealSeconds, seconds, nullptr);
    }
    void await_resume() const noexcept {}
};

// Goes on at once when the predicate already holds; otherwise asks it once a frame, after the
// component updates, and resumes in the first frame it holds. An empty predicate holds.
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle h) const {
        detail::ParkRoutine(h.promise().task, h, detail::RoutineWait::Until, 0.0f, &predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
