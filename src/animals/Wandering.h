#pragma once
// The animals that wander between the tagged points target1-target3 in an order drawn when they
// are created (BearEnemy, BearEnemy1, Rabbit_Controller): their shared fields, their creation and
// the run of a charge.

#include <string>
#include <string_view>
#include <vector>

#include "animals/Movement.h"
#include "platform/console/Names.h"

namespace animals {

class Wanderer : public RandomWalker {
 public:
  // Scene values
  rl::Ref<rl::GameObject> Myself;    // the animated body: animation player and collider
  float Speed = 3;                   // walking speed, units per second
  rl::Ref<rl::GameObject> myplayer;  // the player

  // Identity and death
  std::string objname;      // the name of its own scene object, captured at creation
  bool animstatus = true;   // alive for the death test
  bool death = false;       // dead

  // Charge
  float distance = 0;                     // from the body to the player, after the first shot
  int attackpoint = 0;                    // number of the current attack point (1-3, then 5)
  bool runattack1 = true;                 // the first attack point is still to be drawn
  bool runattack2 = false;                // the second attack point is to be chosen
  rl::Vector3 attackposition{0, 0, 0};    // position of the current attack point
  int point = 0;                          // attack stage: 1 or 2

  // Declared, never used
  std::vector<rl::AudioClip> footstepSound;
  int timethink = 0, attackpoint1 = 0;
  rl::Vector3 desiredPos{0, 0, 0}, originalPos{0, 0, 0};

  Wanderer() = default;
  // A copy takes the scene values and starts its walk afresh.
  Wanderer(const Wanderer& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // body and player inside a copied tree

 protected:
  // Creation: the charge reset, alive, named after its own object, its waypoint order drawn, and
  // (while the hunt runs) the body fading to `walkClip`.
  void Create(std::string_view walkClip);
  // The body's distance to the player, stored in `distance`; false (and nothing stored) when
  // either is missing.
  bool MeasurePlayer();
  // Faces `goal` (full 3D; a goal on its spot keeps the heading) and moves its own object toward
  // it by `step` without passing it.
  void RunAt(rl::Vector3 goal, float step);
  // The player's position at its own object's height: what a charge on the ground runs at.
  rl::Vector3 PlayerOnOwnLevel() const;
};

// The console names of a wandering kind's state: "Class.field" for its walk, its charge and its
// death flags.
template <class C>
void RegisterWandererNames(rl::NameRegistry& names, const std::string& className) {
  names.AddField(className + ".path", static_cast<int C::*>(&C::path));
  names.AddField(className + ".way1", static_cast<int C::*>(&C::way1));
  names.AddField(className + ".way2", static_cast<int C::*>(&C::way2));
  names.AddField(className + ".way3", static_cast<int C::*>(&C::way3));
  names.AddField(className + ".objname", static_cast<std::string C::*>(&C::objname));
  names.AddField(className + ".animstatus", static_cast<bool C::*>(&C::animstatus));
  names.AddField(className + ".death", static_cast<bool C::*>(&C::death));
  names.AddField(className + ".distance", static_cast<float C::*>(&C::distance));
  names.AddField(className + ".attackpoint", static_cast<int C::*>(&C::attackpoint));
  names.AddField(className + ".runattack1", static_cast<bool C::*>(&C::runattack1));
  names.AddField(className + ".runattack2", static_cast<bool C::*>(&C::runattack2));
  names.AddField(className + ".point", static_cast<int C::*>(&C::point));
}

}  // namespace animals
