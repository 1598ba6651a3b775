// The animals that wander between the tagged points target1-target3 (BearEnemy, BearEnemy1,
// Rabbit_Controller): the walk in its drawn order, who reacts to the first shot at what
// distance, the death and what it counts, and what a missing reference or a frozen hunt leaves.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GroundSceneTest.h"
#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"
#include "animals/Rabbit_Controller.h"

using namespace rl;

namespace {

// One wandering kind and what it does.
struct Kind {
  const char* name;
  // Adds the controller to the given object and returns it as the base type, so one test body can
  // drive all three kinds. A kind with a death sound gets its clip here, before the first frame
  // runs.
  std::function<animals::Wanderer*(GameObject*)> add;
  const char* walkClip;
  const char* deathClip;
  int counts;       // added to killedanimals by its death
  bool sound;       // plays its death sound
  bool snapsBody;   // its body follows the ground
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"BearEnemy", [](GameObject* o) { return o->AddComponent<BearEnemy>(); }, "walk", "die", 0, false, false},
      {"BearEnemy1",
       [](GameObject* o) {
         auto* bear = o->AddComponent<BearEnemy1>();
         bear->deathsound = AudioClip{"bearDeath", 1};
         return bear;
       },
       "walk", "4LegsDeath", 1, true, true},
      {"Rabbit_Controller",
       [](GameObject* o) {
         auto* rabbit = o->AddComponent<Rabbit_Controller>();
         rabbit->deathsound = AudioClip{"rabbitDeath", 1};
         return rabbit;
       },
       "run", "death", 1, true, true},
  };
  return kinds;
}

class WanderersTest : public GroundSceneTest {
 protected:
  // The kind on a root "animal1" at `at`, its body "Myself" below it, the player as its player.
  animals::Wanderer* Place(const Kind& kind, Vector3 at = {0, 0, 0}) {
    // The members are overwritten on each call, so they refer to the animal placed last. Both
    // references are set before a frame runs; a test that needs one missing clears it after this
    // call.
    root = Root("animal1", at);
    body = BodyOf(root, "body");
    animal = kind.add(root);
    animal->Myself = body;
    animal->myplayer = player;
    return animal;
  }
  // All three points have negative z and height 5. An animal placed at the origin therefore
  // wanders toward negative z, and a walk that wrongly took over the waypoint's height would leave
  // y 0.
  void Waypoints() {
    Point("p1", {-30, 5, -30}, "target1");
    Point("p2", {-40, 5, -30}, "target2");
    Point("p3", {-30, 5, -45}, "target3");
  }
  static std::string Tag(int number) { return "target" + std::to_string(number); }

  GameObject* root = nullptr;
  GameObject* body = nullptr;
  animals::Wanderer* animal = nullptr;
};

TEST_F(WanderersTest, EachKindVisitsItsDrawnWaypointsInOrderReachingEachExactly) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Waypoints();
    Place(kind);
    // The first frame has to run before the numbers are read: way1 to way3 are drawn and the first
    // target is chosen by then.
    Frames(1);
    // way3, way1, way2, way3, ... with equal successive numbers passed straight on.
    std::vector<std::string> expected;
    // Nine steps are three rounds. If way3, way1, way2 are 1, 2, 2, the steps 1,2,2,1,2,2,1,2,2
    // shrink to target1, target2, target1, target2, target1, target2. If all three are equal, one
    // entry remains and the loop below has nothing to wait for.
    for (int i = 0; i < 9; ++i) {
      const int way = std::vector<int>{animal->way3, animal->way1, animal->way2}[i % 3];
      if (expected.empty() || expected.back() != Tag(way)) expected.push_back(Tag(way));
    }
    // Here `player` is the waypoint the animal is walking to; the hunter is `myplayer`. Its tag
    // already counts as the first visit.
    std::vector<std::string> visited{animal->player->tag};
    // The frame limit ends the loop for an animal that gets stuck. Its list then stays shorter
    // than the expected one and the comparison fails.
    for (int frame = 0; frame < 60 * 60 && visited.size() < expected.size(); ++frame) {
      GameObject* before = animal->player.get();
      // Taken before the frame, because the turn shows only afterwards: when the target has
      // changed, this is where the animal stood as it turned.
      const Vector3 standing = At(root);
      Frames(1);
      if (animal->player.get() == before) continue;
      // It turned only from exactly on the waypoint, at its own height (the waypoint's is ignored).
      Vector3 reached = At(before);
      reached.y = 0;
      EXPECT_TRUE(NearlyEqual(standing, reached)) << "left " << before->tag << " short of it";
      visited.push_back(animal->player->tag);
    }
    if (animal->way1 == animal->way2 && animal->way2 == animal->way3) expected.resize(1);
    visited.resize(std::min(visited.size(), expected.size()));
    EXPECT_EQ(visited, expected);
    EXPECT_FLOAT_EQ(At(root).y, 0) << "the walk keeps its own height";
    EXPECT_TRUE(Plays(body, kind.walkClip));
  }
}

TEST_F(WanderersTest, TheFirstShotTurnsABearOnlyWithinItsDistanceAndNeverTheRabbit) {
  struct Case {
    const char* kind;
    float playerDistance;
    bool fired;
    bool charges;
  };
  // The distances lie just inside and just outside each bear's limit: between 79 and 81 for
  // BearEnemy, between 49 and 51 for BearEnemy1. The quiet rows at 30 show that being near is not
  // enough without a shot.
  const Case cases[] = {
      {"BearEnemy", 30, true, true},          {"BearEnemy", 79, true, true},   {"BearEnemy", 81, true, false},
      {"BearEnemy", 30, false, false},        {"BearEnemy1", 30, true, true},  {"BearEnemy1", 49, true, true},
      {"BearEnemy1", 51, true, false},        {"BearEnemy1", 30, false, false}, {"Rabbit_Controller", 10, true, false},
      {"Rabbit_Controller", 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.playerDistance) + (c.fired ? " fired" : " quiet"));
    Fresh();
    Waypoints();  // behind it: wandering leads away from the player
    // The points get x -1, 0 and 1 at z 5, and Attack5 follows at z 10. They lie between the
    // animal and the player, so a charge through them raises z.
    for (int n : {1, 2, 3}) Point("a" + std::to_string(n), {float(n) - 2, 0, 5}, "Attack" + std::to_string(n));
    Point("a5", {0, 0, 10}, "Attack5");
    player->transform().SetPosition({0, kGround, c.playerDistance});
    for (const Kind& kind : Kinds())
      if (std::string(kind.name) == c.kind) Place(kind);
    Frames(1);
    FPSInputController::firestatus = c.fired;
    Frames(60);
    // The animal starts at z 0 and its waypoints lie at negative z, so only a charge can bring it
    // past 0.5.
    EXPECT_EQ(At(root).z > 0.5f, c.charges) << "at z " << At(root).z;
  }
}

TEST_F(WanderersTest, ABodyHitUnderItsNameLaysItDownAndCountsAsItsKindDoes) {
  for (const Kind& kind : Kinds()) {
    for (const bool fx : {true, false}) {
      SCOPED_TRACE(std::string(kind.name) + (fx ? " with sound" : " without"));
      Fresh();
      Prefs::SetInt("FX", fx ? 1 : 0);
      Waypoints();
      Place(kind);
      Frames(30);
      HitBody("somebody else");
      Frames(1);
      EXPECT_FALSE(animal->death) << "a hit on another name";

      HitBody("animal1");
      Frames(1);
      EXPECT_TRUE(animal->death);
      EXPECT_FALSE(animal->animstatus);
      EXPECT_EQ(root->tag, "deadbody");
      EXPECT_TRUE(Plays(body, kind.deathClip));
      EXPECT_FALSE(ColliderOn(body));
      EXPECT_EQ(DragonCounter::killedanimals, kind.counts);
      // The condition groups as (fx && kind.sound) ? 1 : 0. With FX on, BearEnemy1 gives 1 and
      // BearEnemy 0; with FX off, each kind gives 0.
      EXPECT_EQ(SoundsPlayed(), fx && kind.sound ? 1 : 0);

      const Vector3 lying = At(root);
      Frames(120);
      EXPECT_EQ(DragonCounter::killedanimals, kind.counts) << "counted once";
      EXPECT_EQ(At(root), lying) << "a carcass does not wander";
      EXPECT_EQ(SoundsPlayed(), fx && kind.sound ? 1 : 0);
      }
  }
}

TEST_F(WanderersTest, AMissingReferenceLeavesItStandingWithoutACrash) {
  struct Case {
    const char* missing;
    std::function<void()> arrange;  // after placing, before the first frame
  };
  // The table is built before any animal is placed. The lambdas capture `this` and read `animal`
  // when they run, so they change the one placed in the current round.
  const Case cases[] = {
      {"waypoints", [] {}},
      {"the conductor",
       [this] {
         Waypoints();
         GUI_Controller::Instance = nullptr;
       }},
      {"the player after the shot",
       [this] {
         Waypoints();
         animal->myplayer = nullptr;
         FPSInputController::firestatus = true;
       }},
      {"the body after the shot",
       [this] {
         Waypoints();
         animal->Myself = nullptr;
         FPSInputController::firestatus = true;
       }},
  };
  for (const Kind& kind : Kinds()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + " without " + c.missing);
      Fresh();
      // Placed away from the origin, so an animal thrown back to zero would not pass for one that
      // stood still.
      Place(kind, {3, 0, 4});
      c.arrange();
      Frames(60);
      // True for two rabbit cases, the missing player and the missing body. They are run for the
      // absence of a crash alone, and their position is not compared.
      const bool walksOn = kind.name == std::string("Rabbit_Controller") && c.missing != std::string("waypoints") &&
                           c.missing != std::string("the conductor");
      if (walksOn) continue;  // the rabbit never looks at the player: it runs on
      EXPECT_EQ(At(root), Vector3(3, 0, 4));
      }
  }
}

TEST_F(WanderersTest, AFrozenHuntStopsThemAndOnlyTheSnappingKindsFollowTheGround) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Waypoints();
    Place(kind, {3, 0, 4});
    // The body hangs 10 above a root at height 0. A kind that snaps must bring it to kGround even
    // while the hunt is frozen; BearEnemy must leave it at 10.
    body->transform().localPosition = {0, 10, 0};
    conductor->gameover = true;
    Frames(30);
    EXPECT_EQ(At(root), Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(At(body).y, kind.snapsBody ? kGround : 10.0f);
  }
}

}  // namespace
