#include "platform/core/Routine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace rl {

namespace {
// The tolerance on wake times: a wait of 0.5 s at 60 frames a second must not slip a frame.
constexpr double kWakeTolerance = 1e-9;
bool Later(double wakeTime, double now) { return now < wakeTime - kWakeTolerance; }
// The heap keeps the earliest wake time on top.
struct WakesLater {
  template <class W>
  bool operator()(const W& a, const W& b) const { return a.wakeTime > b.wakeTime; }
};
}  // namespace

void WaitUntil::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wakeTime = wakeTime;
  handle.promise().suspendedFrame = Time::frameCount();
}

WaitUntil Wait(float seconds) { return {Time::timeAsDouble() + seconds}; }
WaitUntil NextFrame() { return {Time::timeAsDouble()}; }

// ---- scheduler ----

void RoutineScheduler::Clear() {
  for (Slot& s : slots_)
    if (s.handle) s.handle.destroy();
  slots_.clear();
  freeSlots_.clear();
  timers_.clear();
  nextFrame_.clear();
  voidTimers_ = running_ = 0;
}

void RoutineScheduler::Start(OwnerList& owner, Routine::Handle handle) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = handle;
  s.owner = &owner;
  s.order = started_++;
  s.stopped = false;
  s.timed = false;
  s.prevOfOwner = kNone;
  s.nextOfOwner = owner.first;
  if (owner.first != kNone) slots_[owner.first].prevOfOwner = slot;
  owner.first = slot;
  ++running_;
  Resume(slot);
}

void RoutineScheduler::StopAll(OwnerList& owner) {
  std::uint32_t slot = owner.first;
  owner.first = kNone;
  while (slot != kNone) {
    Slot& s = slots_[slot];
    const std::uint32_t next = s.nextOfOwner;
    s.owner = nullptr;  // already out of the owner's list
    s.stopped = true;
    --running_;
    if (!s.running) Free(slot);
    slot = next;
  }
}

void RoutineScheduler::ResumeDue(double now, std::int64_t frame) {
  due_.clear();
  std::swap(due_, nextFrame_);
  while (!timers_.empty() && !Later(timers_.front().wakeTime, now)) {
    std::pop_heap(timers_.begin(), timers_.end(), WakesLater{});
    const Waiting w = timers_.back();
    timers_.pop_back();
    if (!Current(w)) {
      --voidTimers_;
      continue;
    }
    slots_[w.slot].timed = false;
    due_.push_back(w);
  }
  // A routine that waited in this very frame (from an update, or a short wait from a physics
  // step) is due only in the next one.
  std::erase_if(due_, [&](const Waiting& w) {
    if (!Current(w)) return true;
    const auto& promise = slots_[w.slot].handle.promise();
    if (frame > promise.suspendedFrame && !Later(promise.wakeTime, now)) return false;
    File(w.slot);
    return true;
  });
  std::sort(due_.begin(), due_.end(), [&](const Waiting& a, const Waiting& b) { return slots_[a.slot].order < slots_[b.slot].order; });
  // Routines resumed here may stop later ones or start new ones (which wait for a later frame).
  for (std::size_t i = 0; i < due_.size(); ++i)
    if (Current(due_[i])) Resume(due_[i].slot);
  due_.clear();
}

void RoutineScheduler::Resume(std::uint32_t slot) {
  Routine::Handle handle = slots_[slot].handle;
  slots_[slot].running = true;
  handle.resume();  // may start routines, so slots_ may move: index it afresh below
  Slot& s = slots_[slot];
  s.running = false;
  if (s.stopped) {
    Free(slot);
  } else if (handle.done()) {
    Unlink(slot);
    --running_;
    Free(slot);
  } else {
    File(slot);
  }
}

void RoutineScheduler::File(std::uint32_t slot) {
  Slot& s = slots_[slot];
  const double wakeTime = s.handle.promise().wakeTime;
  const Waiting w{wakeTime, slot, s.generation};
  if (Later(wakeTime, Time::timeAsDouble())) {
    s.timed = true;
    timers_.push_back(w);
    std::push_heap(timers_.begin(), timers_.end(), WakesLater{});
  } else {
    nextFrame_.push_back(w);
  }
}

void RoutineScheduler::Free(std::uint32_t slot) {
  Slot& s = slots_[slot];
  s.handle.destroy();
  s.handle = {};
  s.owner = nullptr;
  ++s.generation;
  if (s.timed) {
    s.timed = false;
    ++voidTimers_;
  }
  freeSlots_.push_back(slot);
  if (voidTimers_ > 64 && voidTimers_ * 2 > timers_.size()) DropVoidTimers();
}

void RoutineScheduler::Unlink(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.owner) return;
  if (s.prevOfOwner != kNone) slots_[s.prevOfOwner].nextOfOwner = s.nextOfOwner;
  else s.owner->first = s.nextOfOwner;
  if (s.nextOfOwner != kNone) slots_[s.nextOfOwner].prevOfOwner = s.prevOfOwner;
  s.owner = nullptr;
}

void RoutineScheduler::DropVoidTimers() {
  std::erase_if(timers_, [&](const Waiting& w) { return !Current(w); });
  std::make_heap(timers_.begin(), timers_.end(), WakesLater{});
  voidTimers_ = 0;
}

}  // namespace rl
