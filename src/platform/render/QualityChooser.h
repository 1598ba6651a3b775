#pragma once
// Choosing the quality tier from how long the window takes to make its 3D frames: the first
// frames after a start (and after each change of tier) settle, the next ones are measured, and
// their median decides. Over the budget the tier steps down; well under it, up, but never back
// up to a tier it has left for being slow, so the choice cannot swing to and fro.

#include <vector>

namespace rl {

class QualityChooser {
 public:
  static constexpr int kSettleFrames = 20;    // skipped after a start or a change: shaders, caches
  static constexpr int kMeasuredFrames = 60;  // then measured, a second at 60 frames a second
  static constexpr double kStepDownAbove = 14.0;  // ms: a median over this cannot hold 60 fps
  static constexpr double kStepUpBelow = 6.5;     // ms: a median under this affords the next tier

  explicit QualityChooser(int startTier);

  // One frame in which the renderer drew the scene, and how long it took to make.
  void AddFrame(double milliseconds);

  int tier() const { return tier_; }
  bool decided() const { return decided_; }

 private:
  int tier_;
  int lowestTooSlow_ = 4;  // the lowest tier found too slow; never chosen again
  int settled_ = 0;
  std::vector<double> measured_;
  bool decided_ = false;
};

}  // namespace rl
