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
#include <vector>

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

// The world's routines: which are waiting for what, and resuming the due ones. A routine
// waiting for a time sits in a queue by wake time and costs nothing until that time comes; a
// routine waiting for the next frame sits in a list of its own.
class RoutineScheduler {
 public:
  // An owner's routines, linked through the scheduler (the owner keeps only this).
  struct OwnerList {
    std::uint32_t first = kNone;
  };
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

  RoutineScheduler() = default;
  ~RoutineScheduler() { Clear(); }
  void Clear();  // frees every routine's frame, as the world ends
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `handle` to its first wait at once, then keeps it under `owner` until it ends.
  void Start(OwnerList& owner, Routine::Handle handle);
  // Ends every routine of `owner`; a routine running right now ends when it next waits.
  void StopAll(OwnerList& owner);
  // Resumes, in the order they were started, the routines due at game time `now` in frame
  // `frame`: those that waited in an earlier frame and whose wake time has come (within 1e-9 s,
  // so a wait of 0.5 s at 60 frames a second does not slip a frame).
  void ResumeDue(double now, std::int64_t frame);
  std::size_t running() const { return running_; }  // started, not yet ended nor stopped

 private:
  struct Slot {
    Routine::Handle handle;
    OwnerList* owner = nullptr;
    std::uint64_t order = 0;       // start order: due routines resume in it
    std::uint32_t generation = 0;  // bumped when the slot is freed, so old queue entries are void
    std::uint32_t prevOfOwner = kNone, nextOfOwner = kNone;  // the owner's list, both ways: an ending routine leaves it at once
    bool running = false;          // on the call stack: its frame must not be freed yet
    bool stopped = false;
    bool timed = false;            // has an entry in the timer queue
  };
  struct Waiting {
    double wakeTime;
    std::uint32_t slot, generation;
  };
  bool Current(const Waiting& w) const { return slots_[w.slot].generation == w.generation && !slots_[w.slot].stopped; }
  void Resume(std::uint32_t slot);
  void File(std::uint32_t slot);  // after a suspension: into the timer queue or the frame list
  void Free(std::uint32_t slot);
  void Unlink(std::uint32_t slot);
  void DropVoidTimers();

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Waiting> timers_;      // a min-heap by wake time
  std::vector<Waiting> nextFrame_;   // due once their frame has passed
  std::vector<Waiting> due_;         // the batch being resumed
  std::size_t voidTimers_ = 0;       // entries of timers_ whose routine has gone
  std::size_t running_ = 0;
  std::uint64_t started_ = 0;
};

}  // namespace rl
