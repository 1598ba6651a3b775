#pragma once
// A knock-over target that stands itself up again five seconds after it was hit.

#include "platform/Platform.h"

class DummyTarget : public rl::Component {
 public:
  rl::Ref<rl::GameObject> Target;       // the part that falls over
  rl::Vector3 positionTemp{0, 0, 0};    // its start pose
  rl::Quaternion rotationTemp{1, 0, 0, 0};
  float timeTemp = 0;                   // game time of the hit
  bool hited = false;

  void Start() override;
  void Update() override;
  void RemapReferences(const rl::CopyMap& copies) override { copies.Remap(Target); }  // a copied target stands its own part up
};
