#pragma once
// The animals that walk their four-waypoint beat for the whole hunt and never react to gunfire:
// the beat of the stalking predators without alarm, attack or flight, and the same death tests.
// Each kind (Wolf_Controller_New, BoarController_Walk, Rabbit_ControllerNew,
// StagController_Walking, StagHeadShoot_Controller) gives its clips and pauses.

#include <string>
#include <string_view>
#include <type_traits>

#include "animals/Carcass.h"
#include "animals/Movement.h"
#include "platform/console/Names.h"

namespace animals {

// A roaming animal: the beat walker plus its identity and death state.
class Roamer : public BeatWalker {
 public:
  // Identity and death
  std::string transformname;  // name of myTransform, captured at creation
  bool death = false;         // dead
  bool animstate = true;      // alive for the death test
  rl::AudioClip deathsound;   // played once at death (scene)

  Roamer() = default;
  // A copy takes the scene values and starts alive.
  Roamer(const Roamer& other) : BeatWalker(other), deathsound(other.deathsound) {}

  void Start() override;   // alive, and named after its body
  // Ground snap (and the stags' flag copies); nothing more while the hunt stands still or it is
  // dead; the death test; the beat.
  void Update() override;

 protected:
  virtual const BeatPlan& plan() const = 0;  // the kind's clips and pauses
  virtual void CopyFlags() {}                // every frame after the ground snap, frozen or not
  // A body hit under its name kills it: collider off, one more in killedanimals. True when it died.
  virtual bool DeathTest();
};

// A roaming stag: copies its zones' flags every frame and dies as a head or a body shot, with a
// floating reward label; it keeps its collider and never counts in killedanimals.
class RoamingStag : public Roamer {
 public:
  // Scene values and state
  float runnumber = 1;                 // set at creation, never read
  rl::Ref<rl::GameObject> bodyhit;     // the object of the stag's body zone
  rl::Ref<rl::GameObject> headhit;     // the object of the stag's head zone
  bool headshoot = false;              // copy of the head zone's flag
  bool bodyshoot = false;              // copy of the body zone's flag
  rl::Ref<rl::GameObject> labelobject; // template of the floating reward label

  RoamingStag() = default;
  RoamingStag(const RoamingStag& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // zones and label inside a copied tree

  void Start() override;  // as a roamer, with runnumber 1 and the head zone's flag copied

 protected:
  virtual std::string_view headText() const = 0;  // the label shown after a head shot
  virtual std::string_view bodyText() const = 0;  // after a body shot
  void CopyFlags() override;
  bool DeathTest() override;

 private:
  StagKill kill() const;
};

// The console names of a roaming kind's state: "Class.field" for its walk, its death flags and
// (stags) its copies of the zones' flags.
template <class C>
void RegisterRoamerNames(rl::NameRegistry& names, const std::string& className) {
  names.AddField(className + ".starttar", static_cast<bool C::*>(&C::starttar));
  names.AddField(className + ".number", static_cast<float C::*>(&C::number));
  names.AddField(className + ".distance", static_cast<float C::*>(&C::distance));
  names.AddField(className + ".transformname", static_cast<std::string C::*>(&C::transformname));
  names.AddField(className + ".death", static_cast<bool C::*>(&C::death));
  names.AddField(className + ".animstate", static_cast<bool C::*>(&C::animstate));
  if constexpr (std::is_base_of_v<RoamingStag, C>) {
    names.AddField(className + ".headshoot", static_cast<bool C::*>(&C::headshoot));
    names.AddField(className + ".bodyshoot", static_cast<bool C::*>(&C::bodyshoot));
  }
}

}  // namespace animals
