#pragma once
// A damageable body: it loses hit points and, when they run out, is replaced by a ragdoll copy
// of itself that takes over its pose bone by bone, gets the killing impulse and becomes the
// kill camera's target.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class AS_ActionCamera;

class Status : public rl::Component {
 public:
  // Scene values
  std::vector<rl::Ref<rl::GameObject>> deadbody;  // ragdoll variants (inactive templates)
  std::string deadbodyRootName = "Root";          // the ragdoll's root bone
  int hp = 100;                                   // hit points
  rl::Vector3 velositydamage{0, 0, 0};            // the impulse of the last damage
  rl::Ref<AS_ActionCamera> actioncam;             // the kill camera, found at death

  // Operations
  void ApplyDamage(int damage, rl::Vector3 velosity);                 // dies with a random ragdoll
  void ApplyDamage(int damage, rl::Vector3 velosity, int deadIndex);  // dies with ragdoll deadIndex
  void Dead(int index);
  void CopyTransformsRecurse(rl::Transform& src, rl::Transform& dst);
  void PlayGame();  // loads the shooting range

  // Console names: the hit points, on each body's object
  static void RegisterNames(rl::NameRegistry& names);
};
