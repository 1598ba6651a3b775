#include "platform/core/Time.h"

#include <algorithm>

namespace rl::Time {
namespace {
Clock theClock;
bool inFixedStep = false;
}  // namespace

Clock& clock() { return theClock; }

float time() { return static_cast<float>(inFixedStep ? theClock.fixedTime : theClock.time); }
double timeAsDouble() { return inFixedStep ? theClock.fixedTime : theClock.time; }
float deltaTime() { return inFixedStep ? theClock.fixedDeltaTime : theClock.deltaTime; }
float unscaledTime() { return static_cast<float>(theClock.unscaledTime); }
float unscaledDeltaTime() { return theClock.unscaledDeltaTime; }
float timeScale() { return theClock.timeScale; }
float fixedDeltaTime() { return theClock.fixedDeltaTime; }
float fixedTime() { return static_cast<float>(theClock.fixedTime); }
std::int64_t frameCount() { return theClock.frameCount; }
int targetFrameRate() { return theClock.targetFrameRate; }

void SetTimeScale(float scale) { theClock.timeScale = std::max(0.0f, scale); }
void SetFixedDeltaTime(float seconds) { theClock.fixedDeltaTime = std::max(0.0001f, seconds); }
void SetTargetFrameRate(int framesPerSecond) { theClock.targetFrameRate = framesPerSecond; }

void EnterFixedStep(bool on) { inFixedStep = on; }

}  // namespace rl::Time
