#pragma once
// A bird that flies a closed loop of four waypoints in 3D without pausing. When a bullet
// strikes its body it counts as killed at once, drops out of the sky under physics and plays
// its landing on the ground. The duck (Duck_ControllerNew) is this bird with its own clips.

#include <string>
#include <string_view>

#include "animals/Birds.h"
#include "platform/console/Names.h"

class Eagle_controllerNew : public animals::FallingBird<rl::Component> {
 public:
  // Scene values
  float moveSpeed = 3;                   // flying speed, units per second
  float rotationSpeed = 3;               // turning factor of the flight step
  rl::Ref<rl::GameObject> starttarget;   // first waypoint, and the one the loop returns to
  rl::Ref<rl::GameObject> target2, target3, target4;  // the other loop waypoints
  rl::Ref<rl::GameObject> myTransform;   // the flying, animated body: its name is the bird's identity

  // Flight state
  float distance = 0;         // last measured distance to the current waypoint
  bool starttar = true;       // still on the first leg, to starttarget
  float number = 0;           // loop index, whole values 0-4
  std::string transformname;  // name of myTransform, taken at creation
  bool deadcount = true;      // the kill has not been counted yet
  float terriandistance = 0, height = 0;  // kept for the designers; nothing reads them

  Eagle_controllerNew() = default;
  // A copy takes the scene values and flies its loop afresh.
  Eagle_controllerNew(const Eagle_controllerNew& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // waypoints and bodies inside a copied tree

  void Start() override;
  void Update() override;

  // Console names: the flight and fall state
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  // A kind of loop-flying bird: what it plays in flight and on landing.
  Eagle_controllerNew(std::string_view flyClip, std::string_view landingClip) : flyClip_(flyClip), landingClip_(landingClip) {}
  void Landed() override { counter = false; }
  // The names of a loop-flying bird's fields, under the name of its class.
  template <class Bird>
  static void RegisterFieldsOf(rl::NameRegistry& names, const std::string& className);

 private:
  // One frame of the loop: start, 2, 3, 4, start, 2, ...
  void Fly(rl::Transform& body);
  // Flies toward `waypoint` if farther than 3 units; true once within 3 (the leg is done).
  bool Leg(rl::Transform& body, const rl::Ref<rl::GameObject>& waypoint);

  std::string_view flyClip_ = "flyNormal";
  std::string_view landingClip_ = "hitTheGround";
};

// ---- templates ----

template <class Bird>
void Eagle_controllerNew::RegisterFieldsOf(rl::NameRegistry& names, const std::string& className) {
  const auto add = [&](const char* field, auto member) { names.AddFieldOf<Bird>(className + "." + field, member); };
  add("moveSpeed", &Bird::moveSpeed);
  add("rotationSpeed", &Bird::rotationSpeed);
  add("distance", &Bird::distance);
  add("starttar", &Bird::starttar);
  add("number", &Bird::number);
  add("transformname", &Bird::transformname);
  animals::RegisterFallNames<Bird>(names, className);
  add("deadcount", &Bird::deadcount);
}
