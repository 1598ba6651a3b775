/*
 * Reads and adjusts the Clock found through the service locator, so a call needs a running engine
 * that provides one. During a fixed step, time(), timeAsDouble() and deltaTime() switch to the
 * fixed values. The unscaled readings ignore that switch.
 */
#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Services.h"

namespace rl::Time {

Clock& clock() { return ServiceLocator::Get<Clock>(); }

float time() {
  const Clock& c = clock();
  return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
// Routine wake times are compared within 1e-9 s, finer than a float can resolve after a few
// seconds.
double timeAsDouble() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
float deltaTime() {
  const Clock& c = clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float unscaledTime() { return static_cast<float>(clock().unscaledTime); }
float unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float timeScale() { return clock().timeScale; }
float fixedDeltaTime() { return clock().fixedDeltaTime; }
float fixedTime() { return static_cast<float>(clock().fixedTime); }
std::int64_t frameCount() { return clock().frameCount; }
int targetFrameRate() { return clock().targetFrameRate; }

void SetTimeScale(float scale) { clock().timeScale = std::max(0.0f, scale); }
void SetFixedDeltaTime(float seconds) { clock().fixedDeltaTime = std::max(0.0001f, seconds); }
void SetTargetFrameRate(int framesPerSecond) { clock().targetFrameRate = framesPerSecond; }

}  // namespace rl::Time
