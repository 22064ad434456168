// Task: a timed sequence written as a C++ coroutine.
//
//   Task LevelBoard::placeTiles() { ...; co_await seconds(0.0015f); ... }
//   StartCoroutine(placeTiles());
//
// A task belongs to the behaviour that started it: deactivating or destroying that
// behaviour's object ends the task without resuming it. Starting one runs it up to its
// first wait at once.
#pragma once

#include "platform/Coroutine.hpp"

#include <exception>
#include <functional>
#include <utility>

namespace plv {

// What a suspended task waits for.
struct Wait {
  enum class Kind { None, Seconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  double resumeAt = 0; // scaled time, for Seconds
  long long frame = 0; // frame in which the wait began
  std::function<bool()> condition;
};

class Task {
public:
  struct promise_type {
    Wait wait;
    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task &&o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task &operator=(Task &&o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { reset(); }

  // Hands the coroutine over to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

private:
  void reset() {
    if (handle_)
      handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Awaitables ------------------------------------------------------------------------------

struct WaitAwaiter {
  Wait wait;
  // A condition that already holds does not wait at all.
  bool await_ready() const {
    return wait.kind == Wait::Kind::Until && wait.condition && wait.condition();
  }
  void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time (at least until the next frame).
WaitAwaiter seconds(float s);
// Waits until the next frame's task phase.
WaitAwaiter next_frame();
// Waits until the end of the current frame, after it has been drawn.
WaitAwaiter end_of_frame();
// Tests the condition once per frame from the next frame on.
WaitAwaiter until(std::function<bool()> condition);

} // namespace plv
