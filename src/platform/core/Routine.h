#pragma once
// Timed routines: C++20 coroutines that wait game seconds or one frame.
//
//   Routine waitcomplete() {
//     co_await Wait(2.0f);        // two seconds of game time; a time scale of 0 stretches it
//     GUI_Controller::Instance->completeLevel("success");
//   }
//   StartRoutine(waitcomplete()); // runs to its first co_await at once
//
// A routine belongs to the component that started it and ends with it. A routine that
// suspends is resumed no earlier than the next frame's routine phase.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace rl {

class Routine {
 public:
  struct promise_type {
    double wakeTime = 0;           // game time at which the routine may go on
    std::int64_t suspendedFrame = 0;  // frame in which it suspended
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Awaitable that suspends a routine until `wakeTime` (game seconds) in a later frame.
struct WaitUntil {
  double wakeTime;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

WaitUntil Wait(float seconds);  // wait this many seconds of game time
WaitUntil NextFrame();          // wait one frame

}  // namespace rl
