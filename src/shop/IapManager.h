#pragma once
// A buttons component whose handlers do next to nothing (two of them log their names).

#include "platform/Platform.h"

class IapManager : public rl::Component {
 public:
  void buyproduct0() {}
  void buyproduct1() { rl::Log("buyproduct1"); }
  void buyproduct2() { rl::Log("buyproduct2"); }
};
