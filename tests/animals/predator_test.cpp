// The animals that walk a beat and react to the first shot: the lion, the wolf, the two stags
// and the snow bear. Each scene is built here: flat ground, a square of waypoints, approach or
// escape points toward or away from the player, a conductor whose game-over flag they read.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "animals/Bear_Controller_Snow.h"
#include "animals/LionController.h"
#include "animals/Stag_Controller.h"
#include "animals/Stag_Controller_Snow.h"
#include "animals/Wolf_Controller.h"
#include "animals/AnimalSceneTest.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/PlayerHealth.h"
#include "platform/console/Names.h"
#include "platform/gui/WorldLabel.h"
#include "platform/physics/Collider.h"
#include "platform/services/LocalAdverts.h"
#include "player/FPSInputController.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"

using namespace rl;

namespace {

// Builds each animal from loose objects, steps the world frame by frame, and reads back flags,
// clips, positions, counters and health. Tests and animals talk through shared statics: the fired
// flag, the hit name, the kill counters and the player's health, which SetUp resets because they
// outlive a scene. A test places an animal, runs at least one frame before writing its state
// flags, since starting resets them, and then runs on. Time is counted in frames of 1/60 s, so 120
// frames are two seconds.
const std::vector<std::string> kClips = {"walk", "run", "idle", "idle1", "idle2", "idle4Legs", "idleNormal", "idleLookAround",
                                         "howl", "death", "4LegsDeath", "standBite", "clawsAttackCombo", "2LegsBiteAttack"};

// Members are public because the lambdas in the case tables reach them through a PredatorTest&. A
// TEST_F body is a class derived from this one, and C++ denies it protected members through a
// reference to the base.
class PredatorTest : public AnimalSceneTest {
 public:
  // Also called by hand after TearDown inside tests that loop over cases, so everything one case
  // may leave behind has to be reset here. The base comes first, since the lines after it need its
  // world.
  void SetUp() override {
    AnimalSceneTest::SetUp();
    FPSInputController::firestatus = false;
    Hit_Body::name.clear();
    DragonCounter::killedanimals = DragonCounter::headshoots = DragonCounter::bodyshoots = 0;
    PlayerHealth::playerhealth = 100;
    FlatGround();
    conductor = world().CreateObject("GUI")->AddComponent<GUI_Controller>();
    conductor->gameover = false;  // the hunt is on (its hint phase never ends: no countdown)
    // 60 units from an animal placed at the origin, which is outside the snow stag's notice range
    // of 25 and the snow bear's of 50. Tests that want to be noticed move the player closer.
    playerObject = Point("Player", {0, kGround, 60});
  }

  // Gives `animal` (any kind) a body named `name` at `at` and a square beat of side 30 around it.
  template <class A>
  A* Animal(const std::string& name, Vector3 at = {0, kGround, 0}) {
    // The component sits on a root object while the clips, the collider and the movement belong to
    // a separate body. A kill therefore shows in two places: the "deadbody" tag on the root and
    // the disabled collider on the body. The body carries the plain name, which is what
    // Hit_Body::name is compared with.
    GameObject* root = world().CreateObject(name + "root");
    root->transform().SetPosition(at);
    A* animal = root->template AddComponent<A>();
    GameObject* body = Body(name, at, kClips);
    body->AddComponent<BoxCollider>();
    animal->myTransform = body;
    // Corners lie 15 units out on each axis, so the first waypoint is about 21.2 units from the
    // start (the root of 15² + 15²). That leaves a stretch of plain walking before the first pause
    // can begin.
    animal->starttarget = Point(name + "wp1", at + Vector3(-15, 0, -15));
    animal->target2 = Point(name + "wp2", at + Vector3(15, 0, -15));
    animal->target3 = Point(name + "wp3", at + Vector3(15, 0, 15));
    animal->target4 = Point(name + "wp4", at + Vector3(-15, 0, 15));
    animal->player = playerObject;
    return animal;
  }
  LionController* Lion(const std::string& name = "lion1") {
    LionController* lion = Animal<LionController>(name);
    lion->attackpoint1 = Point(name + "ap1", {10, kGround, 20});
    lion->attackpoint2 = Point(name + "ap2", {0, kGround, 40});
    // Must stay above 3, the distance at which the lion stops steering. With 5 it is in bite range
    // before it halts; a smaller value can leave it standing without a bite, as a later test shows
    // with 2.
    lion->attackdistance = 5;
    return lion;
  }
  // Adds what a stag needs beyond the beat: escape points leading away from the player, a head and
  // a body zone, and the reward label. The zones stay where they are put and do not follow the
  // body, which is enough because the tests write their hit flags directly.
  template <class S>
  S* Stag(const std::string& name = "stag1") {
    S* stag = Animal<S>(name);
    stag->runpoint1 = Point(name + "rp1", {0, kGround, -20});
    stag->runpoint2 = Point(name + "rp2", {20, kGround, -40});
    stag->runpoint3 = Point(name + "rp3", {20, kGround, -60});
    GameObject* head = Point(name + "head", {0, kGround + 2, 1});
    head->AddComponent<Hit_Head>();
    GameObject* bodyZone = Point(name + "bodyzone", {0, kGround + 1, 0});
    bodyZone->AddComponent<Hit_Body>();
    stag->headhit = head;
    stag->bodyhit = bodyZone;
    GameObject* label = Point(name + "label", {0, kGround + 4, 0});
    label->AddComponent<WorldLabel>();
    // Hidden from the start, so that a search for labels in the scene finds one only after a kill
    // has shown it. The reward test relies on this to tell that a stag lived.
    label->SetActive(false);
    stag->labelobject = label;
    return stag;
  }
  static GameObject* BodyOf(const animals::BeatWalker& a) { return a.myTransform.get(); }
  static Vector3 At(const animals::BeatWalker& a) { return BodyOf(a)->transform().position(); }
  // Declaring this overload hides the base class's Plays, so the call has to name AnimalSceneTest.
  static bool Plays(const animals::BeatWalker& a, const char* clip) { return AnimalSceneTest::Plays(BodyOf(a), clip); }
  // Only raises the flag the animals listen for and strikes nothing. A test that wants a hit also
  // sets Hit_Body::name or the flags of a stag's zones, and the flag stays up across the following
  // frames unless something else clears it.
  void Fire() { FPSInputController::firestatus = true; }

  GUI_Controller* conductor = nullptr;
  GameObject* playerObject = nullptr;
};

// ---- The lion, told in full ----

TEST_F(PredatorTest, TheLionWalksItsBeatUnawareUntilTheFirstShot) {
  LionController* lion = Lion();
  Frames(60 * 14);
  EXPECT_FALSE(lion->bulletfire);
  EXPECT_FALSE(lion->attackmode);
  EXPECT_FALSE(lion->starttar) << "it reached its first waypoint";
  EXPECT_GE(lion->number, 1) << "and walked on after the first pause";
  EXPECT_FLOAT_EQ(At(*lion).y, kGround);
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(PredatorTest, AShotThatMissesAlertsTheLionWhichChargesTwoSecondsLater) {
  LionController* lion = Lion();
  Frames(30);
  Fire();
  Frames(1);
  EXPECT_TRUE(lion->bulletfire) << "alerted in the frame it hears the shot";
  EXPECT_TRUE(Plays(*lion, "idle"));
  const Vector3 standing = At(*lion);
  const int alertFrames = FramesUntil([&] { return lion->attackmode; });
  // 120 frames give exactly 2.0. The tolerance admits one frame either way (121 / 60 is about
  // 2.017), and the extra 1e-9 absorbs rounding at that edge.
  EXPECT_NEAR(alertFrames / 60.0, 2.0, 1.0 / 60 + 1e-9) << "the alert lasts two seconds";
  EXPECT_TRUE(NearlyEqual(At(*lion), standing)) << "standing through the alert: the beat is over";
  Frames(2);
  EXPECT_TRUE(Plays(*lion, "run"));
  EXPECT_EQ(lion->attacknumber, 1);
  // Along both approach points to the player, where it bites.
  FramesUntil([&] { return lion->attacknumber == 3; });
  // The next stage begins within 3 units of a point. The added 3/60 = 0.05 leaves room for
  // movement in the frame of the change.
  EXPECT_LT(glm::length(At(*lion) - Vector3(0, kGround, 40)), 3 + 3 / 60.0f) << "it passed the second approach point";
  FramesUntil([&] { return PlayerHealth::playerhealth < 100; });
  EXPECT_LT(glm::length(At(*lion) - playerObject->transform().position()), lion->attackdistance);
  EXPECT_TRUE(Plays(*lion, "clawsAttackCombo"));
}

// Bites are counted per frame, not per second: from 10 the snow bear leaves 9.2 after one frame
// and 7.6 after three. The check is made before the bite, so 0.5 still loses a whole one, ending
// at -0.5 for the lion and -0.3 for the bear, and only a value below zero stops it.
TEST_F(PredatorTest, ABiteDrainsHealthEveryFrameDownToJustBelowZero) {
  // The wolf and the snow bear bite as the lion does, by their own amount per frame.
  struct Case {
    const char* what;
    std::function<void(PredatorTest&)> make;  // an animal next to the player
    float perFrame;
    const char* clip;
  };
  const Case cases[] = {
      {"lion", [](PredatorTest& t) {
         LionController* lion = t.Lion();
         lion->myTransform->transform().SetPosition({0, kGround, 58});
       }, 1, "clawsAttackCombo"},
      {"wolf", [](PredatorTest& t) {
         Wolf_Controller* wolf = t.Animal<Wolf_Controller>("wolf1");
         wolf->myTransform->transform().SetPosition({0, kGround, 57});
       }, 1, "standBite"},
      {"snow bear", [](PredatorTest& t) {
         auto* bear = t.Animal<Bear_Controller_Snow>("bear1");
         bear->myTransform->transform().SetPosition({0, kGround, 58});
       }, 0.8f, "2LegsBiteAttack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own world and reset statics; without this the previous animal would still
    // be there, biting and being found by the search below.
    TearDown();
    SetUp();
    c.make(*this);
    Frames(1);  // the first frame starts the animals (creation resets their flags)
    auto* animal = world().FindObjectOfType<animals::StalkingAnimal>();
    ASSERT_NE(animal, nullptr);
    // Past its alert and its approach points, at the player.
    if (auto* lion = dynamic_cast<LionController*>(animal)) lion->attackmode = true, lion->attacknumber = 3;
    // The stage after the last approach point is the player: 3 for the lion with its two points, 6
    // for the wolf with its five. Writing the state directly starts the case at the bite, without
    // running the alert and the approach.
    if (auto* wolf = dynamic_cast<Wolf_Controller*>(animal)) wolf->attackmode = true, wolf->attacknumber = 6;
    if (auto* bear = dynamic_cast<Bear_Controller_Snow*>(animal)) bear->runmode = true;
    animal->bulletfire = true;
    PlayerHealth::playerhealth = 10;
    Frames(1);
    EXPECT_TRUE(Plays(*animal, c.clip));
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 10 - c.perFrame);
    Frames(2);
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 10 - 3 * c.perFrame);
    PlayerHealth::playerhealth = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 0.5f - c.perFrame) << "0 or more still takes a bite";
    Frames(5);
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 0.5f - c.perFrame) << "below 0 it is left alone";
  }
}

// The animals still run their frames while the hunt is held, but no time passes for the player
// there: a lion at the player's throat takes nothing until the hunt goes on.
TEST_F(PredatorTest, NoBiteLandsWhileTheHuntIsPausedOrAnAdvertCoversIt) {
  // The cast to a reference throws std::bad_cast if the engine runs another advert service, so the
  // test fails here at once. A load time of zero lets one frame finish the load.
  auto& adverts = dynamic_cast<LocalAdverts&>(engine->adverts());
  adverts.settings().loadSeconds = 0;
  const std::shared_ptr<InterstitialAd> ad = adverts.CreateInterstitial("test-unit");
  ad->LoadAd({});
  Frames(1);
  ASSERT_TRUE(ad->IsLoaded());
  const struct {
    const char* what;
    std::function<void(PredatorTest&)> hold, release;
  } holds[] = {
      {"the pause", [](PredatorTest& t) { t.conductor->paused = true; },
       [](PredatorTest& t) { t.conductor->paused = false; }},
      {"an advert card over the running hunt", [&ad](PredatorTest&) { ad->Show(); },
       [&adverts](PredatorTest&) { adverts.CloseCard(); }},
  };
  LionController* lion = Lion();
  lion->myTransform->transform().SetPosition({0, kGround, 58});
  Frames(1);
  lion->attackmode = true, lion->attacknumber = 3, lion->bulletfire = true;
  for (const auto& h : holds) {
    SCOPED_TRACE(h.what);
    // Every round first proves that the lion bites (50 to 49). Only then does an unchanged 40 over
    // 30 held frames show that the hold is the cause, and the drop to 39 that the release ended
    // it. The second round also shows that the first hold left nothing behind.
    PlayerHealth::playerhealth = 50;
    Frames(1);
    ASSERT_FLOAT_EQ(PlayerHealth::playerhealth, 49) << "it bites";
    h.hold(*this);
    PlayerHealth::playerhealth = 40;
    Frames(30);
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 40);
    h.release(*this);
    Frames(1);
    EXPECT_FLOAT_EQ(PlayerHealth::playerhealth, 39) << "it bites on";
  }
}

TEST_F(PredatorTest, ALionWithABiteRangeOf3OrLessCanStopShortAndStand) {
  LionController* lion = Lion();
  // Below the 3 units at which steering ends, so there is a band where neither rule applies: at a
  // distance of 2.9 the lion no longer steers, yet is not under 2 and does not bite.
  lion->attackdistance = 2;
  Fire();
  FramesUntil([&] { return lion->attacknumber == 3 && lion->distance < 3; });
  Frames(1);
  const Vector3 there = At(*lion);
  Frames(120);
  EXPECT_TRUE(NearlyEqual(At(*lion), there)) << "within 3 it no longer steers";
  EXPECT_GE(lion->distance, lion->attackdistance);
  EXPECT_TRUE(Plays(*lion, "run")) << "the run clip keeps playing";
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(PredatorTest, ABodyHitNamingItKillsItOnceAndItStops) {
  LionController* lion = Lion();
  Frames(30);
  Fire();
  Hit_Body::name = "lion1";
  Frames(1);
  EXPECT_TRUE(lion->death);
  EXPECT_FALSE(lion->animstate);
  EXPECT_EQ(DragonCounter::killedanimals, 1);
  EXPECT_EQ(lion->gameObject().tag, "deadbody");
  EXPECT_TRUE(Plays(*lion, "death"));
  EXPECT_FALSE(BodyOf(*lion)->GetComponent<Collider>()->enabled());
  const Vector3 lying = At(*lion);
  // Four seconds outlast the two-second alert, so a charge set off by the same shot would show up
  // here as movement or lost health.
  Frames(60 * 4);
  EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted once, though the name stays";
  EXPECT_TRUE(NearlyEqual(At(*lion), lying)) << "never moves again";
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(PredatorTest, AnimalsOfOneNameDieTogetherAndOthersLive) {
  LionController* a = Lion("lion1");
  LionController* b = Lion("lion1");
  LionController* other = Lion("lion2");
  Frames(2);
  Fire();
  // The name must survive the whole frame. If the first lion to match it cleared it, the second
  // would live.
  Hit_Body::name = "lion1";
  Frames(1);
  EXPECT_TRUE(a->death);
  EXPECT_TRUE(b->death);
  EXPECT_FALSE(other->death);
  EXPECT_EQ(DragonCounter::killedanimals, 2) << "two kills in one frame both count";
}

// Stags die by their own zones' flags, not by the one shared hit name: two stags whose zones are
// struck in the same frame both die, and each counts in the counter of the zone that struck it.
TEST_F(PredatorTest, TwoStagsStruckInOneFrameBothCount) {
  const struct {
    bool firstHead, secondHead;  // head zone struck, else body zone
    int headshoots, bodyshoots;
  } cases[] = {{true, true, 2, 0}, {true, false, 1, 1}, {false, false, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.firstHead ? "head" : "body") + "+" + (c.secondHead ? "head" : "body"));
    TearDown();
    SetUp();
    Stag_Controller* first = Stag<Stag_Controller>("stag1");
    Stag_Controller* second = Stag<Stag_Controller>("stag2");
    Frames(1);
    // Does what a striking bullet would leave in a zone: the flag and the name of the animal hit.
    // Both are needed, since a stag ignores a zone that recorded another name.
    const auto strike = [](Stag_Controller& stag, bool head, const std::string& name) {
      if (head) {
        auto* zone = stag.headhit->GetComponent<Hit_Head>();
        zone->headshoot = true;
        zone->headname = name;
      } else {
        auto* zone = stag.bodyhit->GetComponent<Hit_Body>();
        zone->bodyshoot = true;
        zone->bodyname = name;
      }
    };
    strike(*first, c.firstHead, "stag1");
    strike(*second, c.secondHead, "stag2");
    Hit_Body::name = "stag2";  // the shared name holds only the later hit
    Fire();
    Frames(1);
    EXPECT_TRUE(first->death);
    EXPECT_TRUE(second->death);
    EXPECT_EQ(DragonCounter::headshoots, c.headshoots);
    EXPECT_EQ(DragonCounter::bodyshoots, c.bodyshoots);
    // Nothing here clears the zones' flags, so for a whole second the dead stags still see a hit;
    // the total stays at 2 only if death stops the counting.
    Frames(60);
    EXPECT_EQ(DragonCounter::headshoots + DragonCounter::bodyshoots, 2) << "each counted once";
  }
}

TEST_F(PredatorTest, WhenTheGameIsOverTheyStandButFollowTheGround) {
  LionController* lion = Lion();
  Frames(30);
  conductor->gameover = true;
  const Vector3 at = At(*lion);
  Fire();
  // Lifted by 7 so that the ground snap has something to do. A body left on the ground would look
  // the same whether or not it was still being snapped.
  BodyOf(*lion)->transform().SetPosition(at + Vector3(0, 7, 0));
  Frames(120);
  EXPECT_TRUE(NearlyEqual(At(*lion), at)) << "snapped back down, not moved on";
  EXPECT_FALSE(lion->bulletfire) << "no alarm while the game is over";
}

// A hunt without a conductor is frozen like one that is over: a missing conductor is skipped like
// every missing reference, not taken for a running hunt.
TEST_F(PredatorTest, WithoutAConductorEveryKindStandsButFollowsTheGround) {
  const struct {
    const char* kind;
    std::function<animals::StalkingAnimal*(PredatorTest&)> place;
  } kinds[] = {
      {"LionController", [](PredatorTest& t) { return t.Lion(); }},
      {"Wolf_Controller", [](PredatorTest& t) { return t.Animal<Wolf_Controller>("wolf1"); }},
      {"Stag_Controller", [](PredatorTest& t) { return t.Stag<Stag_Controller>(); }},
      {"Stag_Controller_Snow", [](PredatorTest& t) { return t.Stag<Stag_Controller_Snow>(); }},
      {"Bear_Controller_Snow", [](PredatorTest& t) { return t.Animal<Bear_Controller_Snow>("bear1"); }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    TearDown();
    SetUp();
    animals::StalkingAnimal* animal = k.place(*this);
    world().Destroy(&conductor->gameObject());
    // Both the object and the static reference to it go, so that neither way leads to a conductor.
    GUI_Controller::Instance.reset();
    Frames(1);
    const Vector3 at = At(*animal);
    Fire();
    playerObject->transform().SetPosition({0, kGround, 10});  // inside every kind's notice range
    BodyOf(*animal)->transform().SetPosition(at + Vector3(0, 7, 0));
    // Five seconds exceed the longest alert of any kind, the snow stag's four, so an alarm wrongly
    // raised would have turned into a charge or a flight by the end.
    Frames(60 * 5);
    EXPECT_TRUE(NearlyEqual(At(*animal), at)) << "snapped back down, not moved on";
    EXPECT_FALSE(animal->bulletfire) << "no alarm without a conductor";
    EXPECT_EQ(PlayerHealth::playerhealth, 100);
  }
}

TEST_F(PredatorTest, MissingReferencesLeaveTheAnimalStandingWithoutACrash) {
  const struct {
    const char* what;
    std::function<void(LionController&)> cut;
  } cases[] = {
      {"no approach points", [](LionController& l) { l.attackpoint1 = nullptr; l.attackpoint2 = nullptr; }},
      {"no player", [](LionController& l) { l.player = nullptr; l.attacknumber = 3; }},
      {"no body", [](LionController& l) { l.myTransform = nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    LionController* lion = Lion();
    // Held separately because one case clears myTransform, after which At() would go through a
    // null reference.
    GameObject* body = BodyOf(*lion);
    Frames(1);
    Fire();
    Frames(60 * 2 + 5);  // alerted and in attack mode
    c.cut(*lion);
    const Vector3 at = body->transform().position();
    Frames(60);
    EXPECT_TRUE(NearlyEqual(body->transform().position(), at));
    EXPECT_EQ(PlayerHealth::playerhealth, 100);
  }
  // Without any terrain the ground snap is skipped.
  TearDown();
  SetUp();
  world().Destroy(world().FindObjectOfType<Terrain>());
  LionController* lion = Lion();
  BodyOf(*lion)->transform().SetPosition({0, 9, 0});
  Frames(5);
  EXPECT_FLOAT_EQ(At(*lion).y, 9);
}

// ---- The wolf ----

TEST_F(PredatorTest, TheWolfHowlsOnItsBeatAndChargesPastFivePointsAfterThreeSeconds) {
  Wolf_Controller* wolf = Animal<Wolf_Controller>("wolf1");
  Ref<GameObject>* points[] = {&wolf->attackpoint1, &wolf->attackpoint2, &wolf->attackpoint3, &wolf->attackpoint4, &wolf->attackpoint5};
  // A zigzag toward the player: x alternates between 0 and 6 while z goes from 10 to 50, ending 10
  // units short of the player at 60.
  for (int i = 0; i < 5; ++i) *points[i] = Point("wap" + std::to_string(i), {(i % 2) * 6.0f, kGround, 10.0f * (i + 1)});
  // Its second waypoint is where it howls.
  FramesUntil([&] { return wolf->number == 1 && glm::length(At(*wolf) - wolf->target2->transform().position()) < 3; });
  Frames(1);
  EXPECT_TRUE(Plays(*wolf, "howl"));
  Fire();
  Frames(1);
  EXPECT_TRUE(Plays(*wolf, "idleLookAround"));
  const int alert = FramesUntil([&] { return wolf->attackmode; });
  EXPECT_NEAR(alert / 60.0, 3.0, 1.0 / 60 + 1e-9);
  FramesUntil([&] { return PlayerHealth::playerhealth < 100; });
  EXPECT_EQ(wolf->attacknumber, 6) << "all five approach points passed";
  EXPECT_LT(glm::length(At(*wolf) - playerObject->transform().position()), Wolf_Controller::kBiteDistance);
  EXPECT_TRUE(Plays(*wolf, "standBite"));
}

// ---- The stags ----

TEST_F(PredatorTest, TheStagFleesThroughItsEscapePointsAndStandsAtTheLast) {
  auto* stag = Stag<Stag_Controller>();
  Frames(10);
  Fire();
  Frames(1);
  EXPECT_TRUE(stag->bulletfire);
  EXPECT_TRUE(Plays(*stag, "idle2"));
  const int alert = FramesUntil([&] { return stag->runmode; });
  EXPECT_NEAR(alert / 60.0, 3.0, 1.0 / 60 + 1e-9);
  Frames(1);
  EXPECT_TRUE(Plays(*stag, "run"));
  FramesUntil([&] { return stag->runnumber == 3 && stag->distance < 3; });
  Frames(1);
  const Vector3 there = At(*stag);
  EXPECT_LT(glm::length(there - stag->runpoint3->transform().position()), 3);
  Frames(120);
  EXPECT_TRUE(Plays(*stag, "idle2"));
  EXPECT_TRUE(NearlyEqual(At(*stag), there)) << "it stays at its last escape point";
  EXPECT_EQ(PlayerHealth::playerhealth, 100) << "a stag never bites";
}

// The head zone is asked first and settles the matter: struck under the stag's own name it counts
// alone, even if the body was struck too, and struck under another name it keeps the body hit from
// counting. The two kinds also differ in label text, the snow stag's having a space before the
// line break.
TEST_F(PredatorTest, AStagCountsAsAHeadOrABodyShotAndShowsItsReward) {
  const struct {
    bool snow;
    bool head, body;               // which zones report a hit
    const char* headName;          // the names they recorded
    const char* bodyName;
    int headshoots, bodyshoots;
    const char* label;             // "" when it lives
  } cases[] = {
      {false, true, false, "stag1", "", 1, 0, "Head Shoot\n$50"},
      {false, false, true, "", "stag1", 0, 1, "Body Shoot\n$25"},
      {false, true, true, "stag1", "stag1", 1, 0, "Head Shoot\n$50"},
      {false, true, true, "stag9", "stag1", 0, 0, ""},  // a head hit under another name shields the body
      {false, false, true, "", "stag9", 0, 0, ""},
      {true, true, false, "stag1", "", 1, 0, "Head Shoot \n$50"},
      {true, false, true, "", "stag1", 0, 1, "Body Shoot \n$25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.snow ? "snow " : "") + (c.head ? "head " : "") + (c.body ? "body " : "") + c.headName + "/" + c.bodyName);
    TearDown();
    SetUp();
    // The two branches return pointers to different classes, so one is cast to the shared base to
    // give the conditional a common type.
    animals::StagAnimal* stag = c.snow ? static_cast<animals::StagAnimal*>(Stag<Stag_Controller_Snow>()) : Stag<Stag_Controller>();
    Frames(1);
    auto* head = stag->headhit->GetComponent<Hit_Head>();
    auto* body = stag->bodyhit->GetComponent<Hit_Body>();
    head->headshoot = c.head;
    head->headname = c.headName;
    body->bodyshoot = c.body;
    body->bodyname = c.bodyName;
    Hit_Body::name = "stag1";  // a stag dies by its own zones only, not by the shared name
    Fire();
    Frames(3);
    EXPECT_EQ(DragonCounter::headshoots, c.headshoots);
    EXPECT_EQ(DragonCounter::bodyshoots, c.bodyshoots);
    EXPECT_EQ(DragonCounter::killedanimals, 0) << "stags are not counted as kills";
    const bool dies = c.label[0] != 0;
    EXPECT_EQ(stag->death, dies);
    std::vector<std::string> shown;
    for (WorldLabel* label : world().FindObjectsOfType<WorldLabel>()) shown.push_back(label->text);
    if (dies) {
      EXPECT_EQ(shown, std::vector<std::string>{c.label});
      EXPECT_TRUE(Plays(*stag, "death"));
      EXPECT_EQ(stag->gameObject().tag, "deadbody");
      EXPECT_TRUE(BodyOf(*stag)->GetComponent<Collider>()->enabled()) << "a stag keeps its collider";
    } else {
      EXPECT_TRUE(shown.empty());
    }
  }
}

TEST_F(PredatorTest, TheSnowStagNoticesThePlayerOnceWithin25AndKeepsWalkingThroughItsAlert) {
  auto* stag = Stag<Stag_Controller_Snow>();
  Fire();
  Frames(60);
  EXPECT_FALSE(stag->bulletfire);
  EXPECT_FALSE(stag->runmode);
  // Exactly 60 although the body has been walking for a second: the distance is taken from the
  // root, which stays at the origin, not from the body.
  EXPECT_FLOAT_EQ(stag->playerdistance, 60);
  playerObject->transform().SetPosition({0, kGround, 20});
  const std::size_t before = world().runningRoutines();
  Frames(1);
  // The count covers every routine in the world, so it works only while the beat starts no pause
  // of its own. The first waypoint, about 21 units off at the start, is still out of reach during
  // these frames.
  EXPECT_EQ(world().runningRoutines(), before + 1) << "the alarm starts its one Waitlook";
  Frames(60);
  EXPECT_EQ(world().runningRoutines(), before + 1) << "and only once";
  const Vector3 during = At(*stag);
  Frames(60);
  EXPECT_FALSE(NearlyEqual(At(*stag), during)) << "it walks its beat through the alert";
  const int rest = FramesUntil([&] { return stag->runmode; });
  // 121 frames have already run since the player came near (1 + 60 + 60), the alarm frame
  // included. With about 119 more the sum is 240, or four seconds.
  EXPECT_NEAR((rest + 121) / 60.0, 4.0, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(stag->bulletfire);
  Frames(2);
  EXPECT_TRUE(Plays(*stag, "run"));
}

// ---- The snow bear ----

TEST_F(PredatorTest, TheSnowBearIsAlertedOnlyInside50AfterTheFirstShot) {
  auto* bear = Animal<Bear_Controller_Snow>("bear1");
  Frames(10);
  EXPECT_FALSE(bear->bulletfire);
  playerObject->transform().SetPosition({0, kGround, 40});
  Frames(10);
  EXPECT_FALSE(bear->bulletfire) << "close, but no shot yet";
  playerObject->transform().SetPosition({0, kGround, 60});
  // The shot is heard at 60 units without effect, but it is not forgotten: coming within 50 later
  // is enough, with no second shot.
  Fire();
  Frames(10);
  EXPECT_FALSE(bear->bulletfire) << "a shot, but 60 away";
  playerObject->transform().SetPosition({0, kGround, 49});
  Frames(1);
  EXPECT_TRUE(bear->bulletfire) << "the first frame within 50";
  EXPECT_TRUE(Plays(*bear, "idle4Legs"));
  const Vector3 standing = At(*bear);
  const int alert = FramesUntil([&] { return bear->runmode; });
  EXPECT_NEAR(alert / 60.0, 2.0, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(NearlyEqual(At(*bear), standing)) << "it stands through the alert";
  FramesUntil([&] { return PlayerHealth::playerhealth < 100; });
  EXPECT_TRUE(Plays(*bear, "2LegsBiteAttack"));
  Hit_Body::name = "bear1";
  Frames(1);
  EXPECT_TRUE(Plays(*bear, "4LegsDeath"));
  EXPECT_EQ(DragonCounter::killedanimals, 1);
}

// ---- Console names ----

TEST_F(PredatorTest, ScenariosReadTheirStateByObjectClassAndField) {
  LionController* lion = Lion();
  // Lets the lion start, which sets its flags; animstate then reads "1", the console's text for
  // true, until it dies.
  Frames(1);
  NameRegistry names;
  LionController::RegisterNames(names);
  Wolf_Controller::RegisterNames(names);
  Stag_Controller::RegisterNames(names);
  Stag_Controller_Snow::RegisterNames(names);
  Bear_Controller_Snow::RegisterNames(names);
  const NameRegistry::Field* field = names.FindField("LionController.animstate");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->get(*lion), "1");
  for (const char* name : {"LionController.attackmode", "LionController.number", "Wolf_Controller.attacknumber",
                           "Stag_Controller.runmode", "Stag_Controller.headshoot", "Stag_Controller_Snow.playerdistance",
                           "Bear_Controller_Snow.runmode", "Bear_Controller_Snow.death"})
    EXPECT_NE(names.FindField(name), nullptr) << name;
}

}  // namespace
