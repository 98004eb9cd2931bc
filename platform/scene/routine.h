#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/coroutine.h"

namespace rt {

class Scheduler;
class Object;

// A timed routine: a C++20 coroutine that waits with co_await on the awaitables below.
//
//   Routine blink(Sprite& s) {
//       co_await seconds(0.5);   // resumes on the first frame at or after 0.5 s from now
//       s.color.a = 0;
//       co_await endOfFrame();   // resumes after the frame has been drawn
//   }
//
// A routine is started with Behaviour::startRoutine (or Scheduler::start) and runs at once up to
// its first wait. It belongs to an object: when that object is deactivated or destroyed, the
// routine is destroyed at its current wait and never resumes, so code after a wait may touch the
// owner freely. The RoutineHandle returned on start stops it the same way.
class Routine {
  public:
    // Shared between a running routine and the handles to it.
    struct State {
        bool stopped = false;  // never resumes again
        bool finished = false;
    };
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::weak_ptr<Object> owner;
        const Object* ownerIdentity = nullptr;  // compared only, never followed
        bool ownerless = true;
        std::shared_ptr<State> state = std::make_shared<State>();

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Stops a started routine: it is not resumed again (a routine stopping itself runs on to its next
// wait). Safe to use after the routine has ended.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Routine::State> state) : state_(std::move(state)) {}
    void stop() {
        if (auto s = state_.lock()) s->stopped = true;
    }
    // Started, not finished and not stopped.
    bool running() const {
        auto s = state_.lock();
        return s && !s->stopped && !s->finished;
    }

  private:
    std::weak_ptr<Routine::State> state_;
};

// What a suspended routine waits for.
struct Wait {
    enum class Kind { Seconds, NextFrame, EndOfFrame, Until } kind;
    double seconds = 0;
    std::function<bool()> until;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose time is at least `s` seconds later; 0 means the next frame.
inline WaitAwaiter seconds(double s) {
    return {{s > 0 ? Wait::Kind::Seconds : Wait::Kind::NextFrame, s, {}}};
}
inline WaitAwaiter nextFrame() {
    return {{Wait::Kind::NextFrame, 0, {}}};
}
// Resumes at the end of the current frame, after it has been drawn.
inline WaitAwaiter endOfFrame() {
    return {{Wait::Kind::EndOfFrame, 0, {}}};
}
// Resumes on the first frame (checked after updates) on which done() is true, for example when a
// web request has finished.
inline WaitAwaiter until(std::function<bool()> done) {
    return {{Wait::Kind::Until, 0, std::move(done)}};
}

}  // namespace rt
