#pragma once
// What the animals that walk a beat and react to gunfire share (lion, wolf, the stags, the
// snow bear): their identity, the alarm and death flags, running a stage of an attack or
// flight, the bite, and for the stags the head and body zones and the flight. The deaths
// themselves are the carcass's (Carcass.h), as for every other animal.
//
// A missing reference (conductor, body, player, approach or escape point, zone, label
// template) is tested and skipped: the animal stands, nothing crashes.

#include <string>
#include <string_view>

#include "animals/Carcass.h"
#include "animals/Movement.h"
#include "platform/console/Names.h"

namespace animals {

class StalkingAnimal : public BeatWalker {
 public:
  // Scene values
  rl::Ref<rl::GameObject> player;  // the player: the last goal of an attack
  rl::AudioClip deathsound;        // played once at death when "FX" is 1
  rl::AudioClip chargesound;       // a predator's growl as its charge starts (none for the stags)

  // State
  std::string transformname;  // the animal's identity: the name of myTransform, captured at creation
  bool bulletfire = false;    // alerted: the beat is suspended for good
  bool death = false;         // dead
  bool animstate = true;      // alive for the death test; cleared together with death

  void RemapReferences(const rl::CopyMap& copies) override;

 protected:
  // Creation: the flags as a fresh animal has them, and its name from the body.
  void Create();
  // The player has fired in this hunt.
  static bool PlayerHasFired();
  // The death test of the predators: not yet dead, named by the last body hit and alive, it
  // dies with `clip`, its collider off, and counts in killedanimals.
  void DeathTest(std::string_view clip);
  // The charge begins (the end of the alert delay): the growl, unless the animal died meanwhile.
  void ChargeStarts();
  // One stage of a run toward `goal`: measures the distance; from `runFrom` on plays "run" and
  // steers at runSpeed. Returns the distance measured before the move, or -1 with no goal
  // (or no body), in which case the animal stands.
  float RunStage(const rl::GameObject* goal, float runFrom = kArrivalDistance);
  // Distance from this component's object to the player, or -1 without a player.
  float PlayerDistance() const;
};

// The two stags: they flee instead of attacking, and die by their own head and body zones.
class StagAnimal : public StalkingAnimal {
 public:
  // Scene values
  rl::Ref<rl::GameObject> runpoint1, runpoint2, runpoint3;  // escape points, in this order
  rl::Ref<rl::GameObject> headhit, bodyhit;                  // the objects of the head and body zones
  rl::Ref<rl::GameObject> labelobject;                       // template of the floating reward label

  // State
  float runnumber = 1;     // flight stage 1-3
  bool runmode = false;    // the flight is on
  bool headshoot = false;  // copy of the head zone's flag
  bool bodyshoot = false;  // copy of the body zone's flag

  void RemapReferences(const rl::CopyMap& copies) override;

  // The reward labels of a stag kind: a head shot's and a body shot's text.
  struct Labels {
    std::string_view head, body;
  };

 protected:
  void CreateStag();  // Create, and runnumber 1 with the flight off
  // Each frame before the game-over stop: headshoot and bodyshoot from the zones.
  void CopyZoneFlags();
  // The stag death test (see animals::StagDeathTest) with this kind's labels. True when the stag
  // is dead (the frame's update ends).
  bool StagDeathTest(const Labels& labels);
  // The flight through the escape points; at the last it plays "idle2" and stays.
  void Flight();

 private:
  StagKill kill(const Labels& labels) const;
};

// ---- Console names ----

// Registers the fields every animal of class C shares, as "Class.field" (read on an animal as
// NAME.Class.field): the beat's state and speeds, the identity and the alarm and death flags,
// and for the stags their flight and zone copies.
template <class C>
void RegisterStalkingNames(rl::NameRegistry& names, std::string_view className) {
  const auto field = [&](std::string_view f) { return std::string(className) + "." + std::string(f); };
  names.AddFieldOf<C>(field("moveSpeed"), &C::moveSpeed);
  names.AddFieldOf<C>(field("runSpeed"), &C::runSpeed);
  names.AddFieldOf<C>(field("rotationSpeed"), &C::rotationSpeed);
  names.AddFieldOf<C>(field("distance"), &C::distance);
  names.AddFieldOf<C>(field("starttar"), &C::starttar);
  names.AddFieldOf<C>(field("number"), &C::number);
  names.AddFieldOf<C>(field("transformname"), &C::transformname);
  names.AddFieldOf<C>(field("bulletfire"), &C::bulletfire);
  names.AddFieldOf<C>(field("death"), &C::death);
  names.AddFieldOf<C>(field("animstate"), &C::animstate);
  if constexpr (std::is_base_of_v<StagAnimal, C>) {
    names.AddFieldOf<C>(field("runnumber"), &C::runnumber);
    names.AddFieldOf<C>(field("runmode"), &C::runmode);
    names.AddFieldOf<C>(field("headshoot"), &C::headshoot);
    names.AddFieldOf<C>(field("bodyshoot"), &C::bodyshoot);
  }
}

}  // namespace animals
