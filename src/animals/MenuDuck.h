#pragma once
// A duck of the menu scene: circles three points at its own height for good, whatever the hunt does.

#include "platform/Platform.h"
#include "platform/console/Names.h"

class MenuDuck : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::GameObject> Myself;  // the flying, animated body (its own object, set at creation)
  float Speed = 3;                 // flying speed, units per second
  rl::Ref<rl::GameObject> player;  // kept for the designers; nothing reads it
  rl::Ref<rl::GameObject> point1, point2, point3;  // the circled points

  // State
  rl::Vector3 targetPosition{0, 0, 0};  // the point flown to, at the duck's height
  int path = 0;                         // place in the circle: 0 to point3, 1 to point1, 2 to point2

  MenuDuck() = default;
  // A copy takes the scene values and starts its circle afresh.
  MenuDuck(const MenuDuck& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // points inside a copied tree

  void Start() override;
  void Update() override;

  // Console names: the circle's place
  static void RegisterNames(rl::NameRegistry& names);
};
