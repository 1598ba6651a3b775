#pragma once
// Developer control: the F key cycles the kill camera's preset (0, 1, ..., last, then random).

#include "platform/Platform.h"

class HowTo : public rl::Component {
 public:
  void OnGUI() override;  // reads the key in every GUI pass
};
