#pragma once
// What the flying animals share: the fall of a hit bird (under physics once its falling clip
// plays, then its landing clip) and the console names of its state. Their flight step is in
// animals/Movement.h, beside the ground animals' steering step.

#include <string>
#include <string_view>

#include "animals/Movement.h"
#include "platform/Platform.h"
#include "platform/console/Names.h"
#include "platform/physics/Physics.h"

namespace animals {

// ---- Fall ----

// Below this height over what the downward ray meets, a falling bird is on the ground.
inline constexpr float kGroundedHeight = 0.3f;
// The mass of the body a falling bird is given, so nothing it lands on pushes it about.
inline constexpr float kFallingMass = 5000;

// The fall's state and its one frame, for a bird whose flight comes from `Base` (a plain
// component, or the random-waypoint walk). The fields keep the names the designers know.
template <class Base>
class FallingBird : public Base {
 public:
  // Scene values
  rl::Ref<rl::GameObject> myobject;  // receives the physics body when the bird falls
  std::string falltogroud;           // the falling clip, by name: its playing releases the body

  // Fall state
  bool death = false;               // hit: falling or fallen
  bool counter = true;              // cleared at landing
  bool falltogroundplayed = false;  // the physics body has been added
  std::string falltogroudname;      // name of falltogroud, taken while falling
  bool grounded = false;            // within 0.3 of the ground (or at or below the terrain)
  bool fallen = false;              // the landing clip has been played
  rl::RaycastHit hit;               // the last downward ray's hit
  float heightAboveGround = 0;      // distance down to what the last successful ray met

  FallingBird() = default;
  // A copy takes the scene values; it flies, unhurt.
  FallingBird(const FallingBird& other) : Base(other), myobject(other.myobject), falltogroud(other.falltogroud) {}

  // Waits until the next frame, then marks the landing played.
  rl::Routine waitforfall();

 protected:
  // One frame of the fall of `body` (the flying, animated body; the ground is measured below
  // it), ending in `landingClip`. Calls Landed() in each frame the landing clip is started.
  void Fall(rl::GameObject* body, std::string_view landingClip);
  virtual void Landed() {}
  void RemapFall(const rl::CopyMap& copies) { copies.Remap(myobject); }

 private:
  bool OnOrBelowTerrain(const rl::GameObject& body) const;
  void MakeKinematic();
};

// Registers the fall's state of the bird class Bird as CLASSNAME.field.
template <class Bird>
void RegisterFallNames(rl::NameRegistry& names, const std::string& className) {
  const auto add = [&](const char* field, auto member) { names.AddFieldOf<Bird>(className + "." + field, member); };
  add("death", &Bird::death);
  add("counter", &Bird::counter);
  add("falltogroundplayed", &Bird::falltogroundplayed);
  add("grounded", &Bird::grounded);
  add("fallen", &Bird::fallen);
  add("heightAboveGround", &Bird::heightAboveGround);
}

}  // namespace animals
