// The idle animals (BoarController_Idle, Wolf_Idle, Rabbit_Idle): the pose each keeps, misses
// that change nothing, the death a hit under its name brings, and who follows the ground.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GroundSceneTest.h"
#include "animals/BoarController_Idle.h"
#include "animals/Rabbit_Idle.h"
#include "animals/Wolf_Idle.h"

using namespace rl;

namespace {

// An idle animal on its own body, and its state.
struct Placed {
  bool* death;
  bool* alive;  // animstate / animstatus
};

struct Kind {
  const char* name;
  std::function<Placed(GameObject*)> add;  // on the body, which is also the body it names
  const char* pose;                        // the clip it keeps playing; null: the scene's
  bool snaps;                              // follows the ground
};

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"BoarController_Idle",
       [](GameObject* o) {
         auto* boar = o->AddComponent<BoarController_Idle>();
         boar->deathsound = AudioClip{"boarDeath", 1};
         return Placed{&boar->death, &boar->animstate};
       },
       "idle1", true},
      {"Wolf_Idle",
       [](GameObject* o) {
         auto* wolf = o->AddComponent<Wolf_Idle>();
         wolf->myTransform = o;
         wolf->deathsound = AudioClip{"wolfDeath", 1};
         return Placed{&wolf->death, &wolf->animstate};
       },
       nullptr, true},
      {"Rabbit_Idle",
       [](GameObject* o) {
         auto* rabbit = o->AddComponent<Rabbit_Idle>();
         rabbit->Myself = o;
         rabbit->deathsound = AudioClip{"rabbitDeath", 1};
         return Placed{&rabbit->death, &rabbit->animstatus};
       },
       "idle1", false},
  };
  return kinds;
}

class IdleTest : public GroundSceneTest {
 protected:
  Placed Place(const Kind& kind) {
    body = BodyOf(Root("group", {0, 0, 0}), "idle1body");
    body->AddComponent<AudioSource>();
    body->transform().SetPosition({4, 10, 5});
    Anim(body).Play("howl");  // what the scene starts it with
    return kind.add(body);
  }
  GameObject* body = nullptr;
};

TEST_F(IdleTest, EachKindKeepsItsPoseAndAMissChangesNothing) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    const Placed animal = Place(kind);
    Frames(10);
    HitBody("something else");
    Frames(30);
    EXPECT_FALSE(*animal.death);
    EXPECT_TRUE(*animal.alive);
    EXPECT_TRUE(ColliderOn(body));
    EXPECT_TRUE(Plays(body, kind.pose ? kind.pose : "howl"));
    EXPECT_EQ(At(body).x, 4);
    EXPECT_EQ(At(body).z, 5);
    EXPECT_EQ(DragonCounter::killedanimals, 0);
  }
}

TEST_F(IdleTest, AHitUnderItsNameKillsItOnceWithItsSoundAndItsColliderOff) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Prefs::SetInt("FX", 1);
    const Placed animal = Place(kind);
    Frames(5);
    HitBody("idle1body");
    Frames(1);
    EXPECT_TRUE(*animal.death);
    EXPECT_FALSE(*animal.alive);
    EXPECT_EQ(body->tag, "deadbody");
    EXPECT_TRUE(Plays(body, "death"));
    EXPECT_FALSE(ColliderOn(body));
    EXPECT_EQ(SoundsPlayed(), 1);
    Frames(60);
    EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted once";
    EXPECT_TRUE(Plays(body, "death"));
    EXPECT_EQ(SoundsPlayed(), 1);
  }
}

TEST_F(IdleTest, WhileTheHuntIsFrozenTheBoarAndWolfFollowTheGroundAndTheRabbitDoesNot) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    const Placed animal = Place(kind);
    conductor->gameover = true;
    HitBody("idle1body");
    Frames(10);
    EXPECT_FALSE(*animal.death) << "nothing dies while the hunt stands still";
    EXPECT_FLOAT_EQ(At(body).y, kind.snaps ? kGround : 10.0f);
  }
}

}  // namespace
