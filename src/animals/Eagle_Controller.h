#pragma once
// A bird that wanders in level flight between the objects tagged "target1" to "target3" (the
// random-waypoint walk at its own height). When a bullet strikes it, it drops out of the sky
// under physics and counts as killed when it lands. The duck (Duck_Controller) is this bird
// with its own clips.

#include <string>
#include <string_view>

#include "animals/Birds.h"
#include "animals/Movement.h"
#include "platform/console/Names.h"

class Eagle_Controller : public animals::FallingBird<animals::RandomWalker> {
 public:
  // Scene values
  rl::Ref<rl::GameObject> Myself;  // the flying, animated body; the ground is measured below it
  float Speed = 3;                 // flying speed, units per second

  // State
  std::string objname;     // the bird's identity: the name of its own object, taken at creation
  bool animstatus = true;  // kept for the designers; the birds never clear it
  float distance = 0;      // kept for the designers; the walk does not measure it

  Eagle_Controller() = default;
  // A copy takes the scene values and wanders afresh.
  Eagle_Controller(const Eagle_Controller& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // bodies inside a copied tree

  void Start() override;
  void Update() override;

  // Console names: the walk and fall state
  static void RegisterNames(rl::NameRegistry& names);

 protected:
  // A kind of wandering bird: what it plays in flight and on landing.
  Eagle_Controller(std::string_view flyClip, std::string_view landingClip) : flyClip_(flyClip), landingClip_(landingClip) {}
  void Landed() override;  // counts the kill, once
  // The names of a wandering bird's fields, under the name of its class.
  template <class Bird>
  static void RegisterFieldsOf(rl::NameRegistry& names, const std::string& className);

 private:
  std::string_view flyClip_ = "flyNormal";
  std::string_view landingClip_ = "hitTheGround";
};

// ---- templates ----

template <class Bird>
void Eagle_Controller::RegisterFieldsOf(rl::NameRegistry& names, const std::string& className) {
  const auto add = [&](const char* field, auto member) { names.AddFieldOf<Bird>(className + "." + field, member); };
  add("Speed", &Bird::Speed);
  add("path", &Bird::path);
  add("way1", &Bird::way1);
  add("way2", &Bird::way2);
  add("way3", &Bird::way3);
  add("objname", &Bird::objname);
  add("animstatus", &Bird::animstatus);
  animals::RegisterFallNames<Bird>(names, className);
}
