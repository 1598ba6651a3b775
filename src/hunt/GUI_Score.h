#pragma once
// A score that every body death raises; nothing shows or reads it.

#include "platform/Platform.h"

class GUI_Score : public rl::Component {
 public:
  static inline int score = 0;

  void Awake() override { score = 0; }
};
