#pragma once

#include "engine/core/coroutine.h"
#include <utility>

namespace engine {

struct RoutineTask;

// A timed routine: a coroutine that a component starts and the engine resumes on later frames.
//
//   Routine Blink(Image& image) {
//     for (;;) {
//       image.SetVisible(!image.Visible());
//       co_await WaitForSeconds(0.5);
//     }
//   }
//   StartRoutine(Blink(*image));
//
// A routine does nothing until started; starting runs it at once up to its first wait.
// `co_await Child()` runs another routine inside this one; the parent goes on in the same frame
// in which the child ends, and stopping the parent stops the child.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  Handle GetHandle() const { return handle_; }

  // Destroys the coroutine frame (and, through its locals, any child it awaits).
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  // The child frame stays owned by this Routine object, which lives in the parent's frame for
  // the length of the co_await expression.
  ChildAwaiter operator co_await() & noexcept { return {handle_}; }
  ChildAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

struct Routine::promise_type {
  RoutineTask* task = nullptr;
  coro::coroutine_handle<> continuation;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  coro::suspend_always initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() noexcept;
};

// Ends on the first frame whose game time is at or after now + seconds (game time stands still
// at time scale 0). Never ends in the frame it was started in.
struct WaitForSeconds {
  explicit WaitForSeconds(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Ends in the routine phase of the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
