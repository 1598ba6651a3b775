#pragma once
// The engine's clock. Game time advances by the frame's real step times the time scale;
// unscaled time by the real step alone. The running engine owns it; every component reads it
// through Time::.

#include <cstdint>

namespace rl {

struct Clock {
  double time = 0;               // game seconds since the engine started
  double unscaledTime = 0;       // real seconds since the engine started
  float deltaTime = 0;           // game seconds of this frame (real step × time scale)
  float unscaledDeltaTime = 0;   // real seconds of this frame (after the slow-frame clamp)
  float timeScale = 1;           // 0 freezes game time; the kill camera lowers it
  float fixedDeltaTime = 0.02f;  // game seconds of one physics step
  double fixedTime = 0;          // game time of the physics step being run
  float maximumDeltaTime = 1.0f / 3;  // a slower frame is clamped to this many real seconds
  std::int64_t frameCount = 0;   // frames begun since the engine started
  int targetFrameRate = -1;      // frames per second the window loop aims for; -1: as fast as vsync
  double physicsDebt = 0;        // game time not yet covered by physics steps
  bool inFixedStep = false;      // a physics step runs: time() and deltaTime() read the step's
};

namespace Time {
// Reads
float time();                  // game time at the start of this frame, in seconds
double timeAsDouble();         // the same, at full precision (for timers that must not drift)
float deltaTime();             // game seconds this frame covers (inside FixedUpdate: one step)
float unscaledTime();
float unscaledDeltaTime();
float timeScale();
float fixedDeltaTime();
float fixedTime();
std::int64_t frameCount();
int targetFrameRate();
// Writes
void SetTimeScale(float scale);           // clamped to 0 or more
void SetFixedDeltaTime(float seconds);    // physics step length, at least 0.0001 s
void SetTargetFrameRate(int framesPerSecond);
// The clock of the running engine (for the engine itself and for tests).
Clock& clock();
}  // namespace Time

}  // namespace rl
