#pragma once
// A camera that circles the object tagged "0" on its own, looking down at it.

#include "platform/Platform.h"

class Cameramove_New : public rl::Component {
 public:
  static inline rl::Ref<rl::GameObject> target;  // the object circled
  float distance = 6;
  float x = 0;  // yaw, degrees

  void Start() override;
  void Update() override;
};
