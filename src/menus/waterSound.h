#pragma once
// The ambient water sound of a scene: on start its audio source is enabled when sound effects
// are on ("FX" reads 1) and disabled otherwise.

#include "platform/Platform.h"

class waterSound : public rl::Component {
 public:
  void Start() override;
};
