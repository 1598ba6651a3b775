#pragma once
// The cash mirror: keeps `earning` equal to the stored cash, and gives a player with no cash
// (never written, or spent down to exactly 0) a fresh 600.

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class Coins : public rl::Component {
 public:
  static inline int earning = 0;  // mirrors "Earnings"

  void Start() override;
  void Update() override;

  // Console names: the earning
  static void RegisterNames(rl::NameRegistry& names);
};
