#pragma once
// An eagle of the menu scene that only holds its values: it neither flies nor turns.

#include "platform/Platform.h"
#include "platform/console/Names.h"

class MenuEagle : public rl::Component {
 public:
  // Scene values, kept for the designers
  float distance = 0;
  rl::Ref<rl::GameObject> Myself;  // its own object, set at creation
  float moveSpeed = 6;
  float rotationSpeed = 3;
  rl::Ref<rl::GameObject> point1, point2, point3;
  float number = 0;  // 1 from creation on

  void Start() override;

  // Console names: its one value
  static void RegisterNames(rl::NameRegistry& names);
};
