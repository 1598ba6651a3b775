#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace rl {

void WaitUntil::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wakeTime = wakeTime;
  handle.promise().suspendedFrame = Time::frameCount();
}

WaitUntil Wait(float seconds) { return {Time::timeAsDouble() + seconds}; }
WaitUntil NextFrame() { return {Time::timeAsDouble()}; }

}  // namespace rl
