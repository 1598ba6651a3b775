#pragma once
// A score that every body death raises; nothing shows or reads it.

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class GUI_Score : public rl::Component {
 public:
  static inline int score = 0;

  void Awake() override { score = 0; }

  // Console names: the score
  static void RegisterNames(rl::NameRegistry& names);
};
