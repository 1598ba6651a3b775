// The controller prefabs: `spawn CLASS X Y Z NAME` builds the right kind standing on the ground
// (a bird at the height it was put), with the controller of that class on the root, wired to its
// body, its own staging points, the player rig, its death call and, for a stag, its zones and a
// switched-off reward label. Without a player the animal stands instead of running at nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/Bear_Controller_Snow.h"
#include "animals/BoarController_Idle.h"
#include "animals/BoarController_Walk.h"
#include "animals/DuckFly.h"
#include "animals/Duck_Controller.h"
#include "animals/Duck_ControllerNew.h"
#include "animals/Eagle_Controller.h"
#include "animals/Eagle_controllerNew.h"
#include "animals/LionController.h"
#include "animals/MenuDuck.h"
#include "animals/MenuEagle.h"
#include "animals/Rabbit_Controller.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/Rabbit_Idle.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"
#include "animals/Wolf_Controller_New.h"
#include "animals/Wolf_Idle.h"
#include "content/AnimalPrefabs.h"
#include "hunt/GUI_Controller.h"
#include "platform/console/Console.h"
#include "platform/gui/WorldLabel.h"
#include "platform/physics/Physics.h"
#include "player/FPSInputController.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

// What a spawned animal's wiring is compared with.
struct Spawned {
  // Also the prefix of the animal's own staging markers: "a_DuckFly" has "a_DuckFly_way1" and so
  // on.
  std::string name;
  GameObject* root = nullptr;
  GameObject* player = nullptr;  // the rig's root, tagged "Player"
  // Faults found, one per line.
  std::string faults;

  // Looks the marker up by the animal's full name, so a controller wired to another animal's point
  // of the same kind is caught as a mismatch.
  GameObject* Marker(const std::string& suffix) const { return World::Current().Find(name + suffix); }
  // A missing marker is a fault in itself. Without that first test, an unset field and a marker
  // that was never made would both be null and would pass as equal.
  void Expect(const GameObject* actual, const GameObject* expected, const std::string& what) {
    if (!expected) faults += what + ": nothing to expect (the staging made no such point)\n";
    else if (actual != expected) faults += what + ": " + (actual ? actual->name : std::string("nothing")) + ", expected " + expected->name + "\n";
  }
  void ExpectTrue(bool ok, const std::string& what) {
    if (!ok) faults += what + "\n";
  }
  // Checks the four corners of the walk for any controller that has these fields. `fromStart` is
  // false for a class whose starttarget is checked in its own row instead.
  template <class C>
  void Beat(const C& c, bool fromStart = true) {
    Expect(c.myTransform.get(), root, "myTransform");
    if (fromStart) Expect(c.starttarget.get(), Marker("_way1"), "starttarget");
    Expect(c.target2.get(), Marker("_way2"), "target2");
    Expect(c.target3.get(), Marker("_way3"), "target3");
    Expect(c.target4.get(), Marker("_way4"), "target4");
  }
  // Requires only that some clip is named; which call it is does not get compared.
  template <class C>
  void Sound(const C& c) { ExpectTrue(!c.deathsound.name.empty(), "deathsound is the kind's call"); }
  // A stag's head zone: its own object, named after the animal.
  void HeadZone(const GameObject* head) {
    // The tests run left to right, so a null head is recorded as a fault and never dereferenced.
    ExpectTrue(head && head->name == name && head->GetComponent<Hit_Head>(), "headhit: the head zone, named after it");
  }
  void Label(const GameObject* label) {
    ExpectTrue(label && !label->activeSelf() && label->GetComponent<WorldLabel>(), "labelobject: a switched-off WorldLabel");
    // The line above has already recorded a null label; this guard just keeps the height check
    // from dereferencing it. The difference between the two world heights must equal
    // kRewardLabelHeight to within a thousandth.
    if (label)
      ExpectTrue(std::abs(label->transform().position().y - root->transform().position().y - content::kRewardLabelHeight) < 1e-3f,
                 "the label sits above the stag");
  }
};

struct PrefabCase {
  // Serves as the word given to `spawn`, as the controller's class name and, after "a_", as the
  // name of the spawned animal.
  const char* prefab;
  bool bird;
  std::function<void(Spawned&)> wired;  // records the faults of the controller's wiring
};

// The controller of class C on the root (a fault when there is none).
template <class C>
const C* Controller(Spawned& s) {
  // The result is null when the root has no such controller. The fault is recorded here, so
  // callers only have to stop before using the pointer.
  const C* c = s.root->GetComponent<C>();
  s.ExpectTrue(c != nullptr, "no controller of its class on the root");
  return c;
}

// A row's check of the wiring of controller C, run when the root carries one.
template <class C, class Check>
std::function<void(Spawned&)> On(Check check) {
  // The check is captured by value, because the returned function is stored in the table and
  // outlives the argument passed in. When the controller is missing, the check is skipped and the
  // recorded fault remains.
  return [check](Spawned& s) {
    if (const C* c = Controller<C>(s)) check(s, *c);
  };
}

// For stags that run from the player: besides the walk they need the player and three escape
// points, which the staging puts progressively farther away from it. Both hit zones are checked
// too, since the body zone is the root while the head zone is an object of its own.
template <class C>
void FleeingStag(Spawned& s) {
  const C* found = Controller<C>(s);
  if (!found) return;
  const C& c = *found;
  s.Beat(c);
  s.Sound(c);
  s.Expect(c.player.get(), s.player, "player");
  s.Expect(c.runpoint1.get(), s.Marker("_escape1"), "runpoint1");
  s.Expect(c.runpoint2.get(), s.Marker("_escape2"), "runpoint2");
  s.Expect(c.runpoint3.get(), s.Marker("_escape3"), "runpoint3");
  s.Expect(c.bodyhit.get(), s.root, "bodyhit");
  s.HeadZone(c.headhit.get());
  s.Label(c.labelobject.get());
}

template <class C>
void RoamingStag(Spawned& s) {
  const C* found = Controller<C>(s);
  if (!found) return;
  const C& c = *found;
  // StagHeadShoot_Controller is left out of the starttarget check here because it fills that field
  // from target1 when it starts. Its row in the table compares both fields with the first marker.
  s.Beat(c, !std::is_same_v<C, StagHeadShoot_Controller>);
  s.Sound(c);
  s.ExpectTrue(c.bodyhit.get() == s.root && s.root->GetComponent<Hit_Body>(), "bodyhit: the body zone's object");
  s.HeadZone(c.headhit.get());
  s.Label(c.labelobject.get());
}

template <class C>
void Roamer(Spawned& s) {
  const C* found = Controller<C>(s);
  if (!found) return;
  const C& c = *found;
  s.Beat(c);
  s.Sound(c);
  s.Expect(c.player.get(), s.player, "player");
}

// These kinds walk between points shared by tag, so there are no markers of their own to compare.
// The death sound is left to the rows, because BearEnemy is not expected to have one.
template <class C>
void Wanderer(Spawned& s) {
  const C* found = Controller<C>(s);
  if (!found) return;
  const C& c = *found;
  s.Expect(c.Myself.get(), s.root, "Myself");
  s.Expect(c.myplayer.get(), s.player, "myplayer");
}

// Takes a controller that has already been found, unlike the helpers above, so it can be called
// from inside a check passed to On.
template <class C>
void Faller(Spawned& s, const C& c) {
  s.Expect(c.myobject.get(), s.root, "myobject");
  s.ExpectTrue(c.falltogroud == "falling", "falltogroud is the falling clip");
}

// The order matters: the first test compares these names, as a sequence, with the library's list.
// The spawn test also derives each animal's x from its place here, so a new prefab belongs at the
// same position in both lists.
const PrefabCase kPrefabs[] = {
    {"LionController", false,
     On<LionController>([](Spawned& s, const LionController& c) {
       s.Beat(c);
       s.Sound(c);
       s.Expect(c.player.get(), s.player, "player");
       // The lion has just two approach points before the player, where Wolf_Controller below uses
       // all five.
       s.Expect(c.attackpoint1.get(), s.Marker("_approach1"), "attackpoint1");
       s.Expect(c.attackpoint2.get(), s.Marker("_approach2"), "attackpoint2");
       s.ExpectTrue(c.attackdistance == content::kPrefabAttackDistance, "attackdistance");
     })},
    {"Wolf_Controller", false,
     On<Wolf_Controller>([](Spawned& s, const Wolf_Controller& c) {
       s.Beat(c);
       s.Sound(c);
       s.Expect(c.player.get(), s.player, "player");
       // The array holds the addresses of the five fields so that a loop can pair them with the
       // numbered markers. Markers count from 1 and the array from 0: k = 5 compares points[4],
       // attackpoint5, with "_approach5".
       const Ref<GameObject>* points[] = {&c.attackpoint1, &c.attackpoint2, &c.attackpoint3, &c.attackpoint4, &c.attackpoint5};
       for (int k = 1; k <= 5; ++k)
         s.Expect(points[k - 1]->get(), s.Marker("_approach" + std::to_string(k)), "attackpoint" + std::to_string(k));
     })},
    {"Stag_Controller", false, FleeingStag<Stag_Controller>},
    {"Stag_Controller_Snow", false, FleeingStag<Stag_Controller_Snow>},
    {"Bear_Controller_Snow", false,
     On<Bear_Controller_Snow>([](Spawned& s, const Bear_Controller_Snow& c) {
       s.Beat(c);
       s.Sound(c);
       s.Expect(c.player.get(), s.player, "player");
     })},
    {"BearEnemy", false, Wanderer<BearEnemy>},
    {"BearEnemy1", false,
     [](Spawned& s) {
       Wanderer<BearEnemy1>(s);
       // The controller is looked up again because the helper does not hand back the one it found.
       if (const auto* c = Controller<BearEnemy1>(s)) s.Sound(*c);
     }},
    {"Rabbit_Controller", false,
     [](Spawned& s) {
       Wanderer<Rabbit_Controller>(s);
       if (const auto* c = Controller<Rabbit_Controller>(s)) s.Sound(*c);
     }},
    {"Wolf_Controller_New", false, Roamer<Wolf_Controller_New>},
    {"BoarController_Walk", false, Roamer<BoarController_Walk>},
    {"Rabbit_ControllerNew", false, Roamer<Rabbit_ControllerNew>},
    {"StagController_Walking", false, RoamingStag<StagController_Walking>},
    {"StagHeadShoot_Controller", false,
     [](Spawned& s) {
       RoamingStag<StagHeadShoot_Controller>(s);
       if (const auto* c = Controller<StagHeadShoot_Controller>(s)) {
         s.Expect(c->target1.get(), s.Marker("_way1"), "target1");
         s.Expect(c->starttarget.get(), s.Marker("_way1"), "starttarget, taken from target1 when it starts");
       }
     }},
    {"BoarController_Idle", false,
     On<BoarController_Idle>([](Spawned& s, const BoarController_Idle& c) {
       // An idle animal has no walk to check, so only its body, its sound and, where the class has
       // one, its player are compared.
       s.Expect(c.myTransform.get(), s.root, "myTransform");
       s.Sound(c);
       s.Expect(c.player.get(), s.player, "player");
     })},
    {"Wolf_Idle", false,
     On<Wolf_Idle>([](Spawned& s, const Wolf_Idle& c) {
       s.Expect(c.myTransform.get(), s.root, "myTransform");
       s.Sound(c);
     })},
    {"Rabbit_Idle", false,
     On<Rabbit_Idle>([](Spawned& s, const Rabbit_Idle& c) {
       s.Expect(c.Myself.get(), s.root, "Myself");
       s.Sound(c);
       s.Expect(c.player.get(), s.player, "player");
     })},
    {"Eagle_controllerNew", true,
     On<Eagle_controllerNew>([](Spawned& s, const Eagle_controllerNew& c) {
       // This bird flies its own four markers and so is checked like a walking animal.
       // Eagle_Controller and Duck_Controller fly between the shared tagged points, and only their
       // body references are compared.
       s.Beat(c);
       Faller(s, c);
     })},
    {"Duck_ControllerNew", true,
     On<Duck_ControllerNew>([](Spawned& s, const Duck_ControllerNew& c) {
       s.Beat(c);
       Faller(s, c);
     })},
    {"Eagle_Controller", true,
     On<Eagle_Controller>([](Spawned& s, const Eagle_Controller& c) {
       s.Expect(c.Myself.get(), s.root, "Myself");
       Faller(s, c);
     })},
    {"Duck_Controller", true,
     On<Duck_Controller>([](Spawned& s, const Duck_Controller& c) {
       s.Expect(c.Myself.get(), s.root, "Myself");
       Faller(s, c);
     })},
    {"DuckFly", true,
     On<DuckFly>([](Spawned& s, const DuckFly& c) {
       s.Expect(c.one.get(), s.Marker("_way1"), "one");
       s.Expect(c.two.get(), s.Marker("_way2"), "two");
       s.Expect(c.three.get(), s.Marker("_way3"), "three");
       s.Expect(c.four.get(), s.Marker("_way4"), "four");
     })},
    {"MenuDuck", true,
     On<MenuDuck>([](Spawned& s, const MenuDuck& c) {
       s.Expect(c.Myself.get(), s.root, "Myself");
       // Three of the four corner markers are used; the fourth is left without a check.
       s.Expect(c.point1.get(), s.Marker("_way1"), "point1");
       s.Expect(c.point2.get(), s.Marker("_way2"), "point2");
       s.Expect(c.point3.get(), s.Marker("_way3"), "point3");
       s.Expect(c.player.get(), s.player, "player");
     })},
    {"MenuEagle", true,
     On<MenuEagle>([](Spawned& s, const MenuEagle& c) {
       s.Expect(c.Myself.get(), s.root, "Myself");
       s.Expect(c.point1.get(), s.Marker("_way1"), "point1");
       s.Expect(c.point2.get(), s.Marker("_way2"), "point2");
       s.Expect(c.point3.get(), s.Marker("_way3"), "point3");
     })},
};

class AnimalPrefabs : public GameFixture {
 protected:
  // Runs console lines as a scenario would; nothing may be printed.
  void Console(const std::vector<std::string>& lines) {
    // The qualifier is needed: inside this class the plain name Console means the member function
    // and hides the type.
    rl::Console console;
    std::string printed;
    // Whatever the console prints is collected, so a complaint about a line fails the test with
    // its text instead of passing unnoticed.
    console.output = [&printed](const std::string& line) { printed += line + "\n"; };
    for (const std::string& line : lines) console.Submit(line);
    while (console.BeforeFrame()) Frames(1);
    EXPECT_EQ(printed, "");
  }
};

TEST_F(AnimalPrefabs, EveryControllerClassIsAPrefabUnderItsName) {
  std::vector<std::string> listed(content::AnimalControllerPrefabNames().begin(), content::AnimalControllerPrefabNames().end());
  std::vector<std::string> cases;
  for (const PrefabCase& c : kPrefabs) cases.push_back(c.prefab);
  // Compared as sequences, so a prefab missing from either list, or standing in a different order,
  // fails.
  EXPECT_EQ(listed, cases);
  for (const std::string& name : listed) EXPECT_TRUE(ServiceLocator::Get<PrefabLibrary>().Has(name)) << name;
}

TEST_F(AnimalPrefabs, EachSpawnsOnTheGroundWithItsControllerWiredToItsOwnPointsAndThePlayer) {
  Open("Game");  // the range: a terrain and the player rig
  GameObject* player = engine->world().FindWithTag("Player").front();
  ASSERT_EQ(player->name, "Player");
  std::vector<std::string> lines;
  // Row i stands at x = 200 + 10 * i. Stag_Controller is the third row, so its line reads "spawn
  // Stag_Controller 220.000000 30 420 a_Stag_Controller".
  float x = 200;
  for (const PrefabCase& c : kPrefabs) {
    lines.push_back("spawn " + std::string(c.prefab) + " " + std::to_string(x) + " 30 420 a_" + c.prefab);
    x += 10;
  }
  // All the animals are spawned before any is checked, so each one has to find its own markers
  // among those of all the others.
  Console(lines);
  Frames(1);  // each controller starts: some take their body or their first waypoint then
  // Starts over and takes the same steps as the loop that wrote the lines; the two must stay in
  // step, or animals would be looked for at their neighbours' places.
  x = 200;
  for (const PrefabCase& c : kPrefabs) {
    SCOPED_TRACE(c.prefab);
    Spawned s{"a_" + std::string(c.prefab), engine->world().Find("a_" + std::string(c.prefab)), player, ""};
    ASSERT_NE(s.root, nullptr);
    const Vector3 at = s.root->transform().position();
    EXPECT_NEAR(at.x, x, 0.2f);  // one frame's step at most
    EXPECT_NEAR(at.z, 420, 0.2f);
    if (c.bird) EXPECT_NEAR(at.y, 30, 0.2f) << "a bird keeps the height it was put at";
    else EXPECT_NEAR(at.y, Terrain::activeTerrain()->SampleHeight(at), 0.05f) << "on the ground (snapped, then one step on the slope)";
    EXPECT_EQ(s.root->GetComponent<Hit_Body>()->RootObject, s.root);
    c.wired(s);
    // The faults are compared as text, so a failure prints every wrong reference of this animal at
    // once.
    EXPECT_EQ(s.faults, "");
    x += 10;
  }
}

TEST_F(AnimalPrefabs, WithoutAPlayerAnAlertedLionRunsItsApproachPointsThenStands) {
  Open("Menu");  // no player rig, no terrain: the points lead to the hunting grounds' player spot
  // A hunt running without a rig: with no conductor at all the lion would stand from the start.
  engine->world().CreateObject("GUI_Controller")->AddComponent<GUI_Controller>()->gameover = false;
  Console({"spawn LionController 300 0 336 lion1"});
  auto* lion = engine->world().Find("lion1")->GetComponent<LionController>();
  EXPECT_EQ(lion->player.get(), nullptr);
  // The shot is what alerts the lion. It is set after the spawn, so the lion already has its
  // approach points when it starts to run.
  FPSInputController::firestatus = true;
  Seconds(15);
  // Steps 1 and 2 are the two approach points; 3 is the run at the player, which has no target
  // here.
  EXPECT_EQ(lion->attacknumber, 3) << "past both approach points";
  const Vector3 stood = lion->myTransform->transform().position();
  Seconds(2);
  EXPECT_EQ(lion->myTransform->transform().position(), stood) << "no player to run at: it stands";
  // An infinite coordinate would equal itself and slip through the comparison above, so it is
  // ruled out separately.
  EXPECT_TRUE(std::isfinite(stood.x) && std::isfinite(stood.z));
  // The flag is static and outlives this test's world; left on, it would alert the animals of a
  // later test in the same process.
  FPSInputController::firestatus = false;
}

}  // namespace
