/*
 * Collects frame times into batches and moves the tier one step by each batch's median, until no
 * step applies and the choice is final.
 */
#include "platform/render/QualityChooser.h"

#include <algorithm>

namespace rl {

QualityChooser::QualityChooser(int startTier) : tier_(std::clamp(startTier, 1, 3)) {}

void QualityChooser::AddFrame(double milliseconds) {
  if (decided_) return;
  if (settled_ < kSettleFrames) {
    ++settled_;
    return;
  }
  measured_.push_back(milliseconds);
  if (static_cast<int>(measured_.size()) < kMeasuredFrames) return;
  std::nth_element(measured_.begin(), measured_.begin() + kMeasuredFrames / 2, measured_.end());
  const double median = measured_[kMeasuredFrames / 2];
  measured_.clear();
  settled_ = 0;
  if (median > kStepDownAbove && tier_ > 1) {
    // After tier 3 proves slow, a fast tier 2 fails 3 < 3 below and stays.
    lowestTooSlow_ = std::min(lowestTooSlow_, tier_);
    --tier_;
  } else if (median < kStepUpBelow && tier_ < 3 && tier_ + 1 < lowestTooSlow_) {
    ++tier_;
  } else {
    decided_ = true;
  }
}

}  // namespace rl
