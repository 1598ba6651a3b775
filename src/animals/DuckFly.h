#pragma once
// A duck that takes off one second after the shared take-off signal and then flies a loop of
// four waypoints for good. It cannot be killed by itself: a duck that must fall carries one of
// the bird controllers as well.

#include "platform/Platform.h"
#include "platform/console/Names.h"

class DuckFly : public rl::Component {
 public:
  // The take-off signal, shared by every duck of the scene
  static inline bool fire = false;

  // Scene values
  float rotationSpeed = 3;  // turning factor of the flight step
  float flyspeed = 8;       // flying speed, units per second
  rl::Ref<rl::GameObject> one, two, three, four;  // the loop waypoints

  // State
  rl::Ref<rl::GameObject> target;  // the waypoint flown to
  float distance = 0;              // kept for the designers; nothing reads it
  bool flystate = false;           // flying

  DuckFly() = default;
  // A copy takes the scene values and waits for the signal afresh.
  DuckFly(const DuckFly& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // waypoints inside a copied tree

  void Start() override;
  void Update() override;

  // Waits one second, then the duck flies.
  rl::Routine wait();

  // Console names: the signal and the flying flag
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool waiting_ = false;  // a take-off wait is under way: one signal starts one wait
};
