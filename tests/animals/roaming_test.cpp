// The roaming animals (Wolf_Controller_New, BoarController_Walk, Rabbit_ControllerNew,
// StagController_Walking, StagHeadShoot_Controller): their beat with each kind's clips and
// pauses whatever the gunfire, their deaths and counts, the stags' labels, and a frozen hunt.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GroundSceneTest.h"
#include "animals/BoarController_Walk.h"
#include "animals/Rabbit_ControllerNew.h"
#include "animals/StagController_Walking.h"
#include "animals/StagHeadShoot_Controller.h"
#include "animals/Wolf_Controller_New.h"
#include "platform/gui/WorldLabel.h"
#include "player/Hit_Head.h"

using namespace rl;

namespace {

// One row per kind with what the tests expect of it, so that a test can loop over the kinds
// instead of being written five times.
struct Kind {
  const char* name;
  std::function<animals::Roamer*(GameObject*)> add;
  // Decides much of what is expected: a stag dies by its head and body zones, shows a label, keeps
  // its collider and is not counted as a kill; the others die by the shared hit name.
  bool stag;
  bool startsOnSecondLeg;  // StagHeadShoot_Controller: no first leg
  const char* walkClip;
  // The first two arrivals: the clip played and the pause before the next leg.
  const char* arrivalClip[2];
  // In seconds, and matched by index with arrivalClip.
  float pause[2];
  const char* headText;  // stags' labels
  const char* bodyText;
};

// Wraps the choice of class in a function, so that the table can hold different component types
// behind the one Roamer pointer.
template <class C>
std::function<animals::Roamer*(GameObject*)> Adds() {
  return [](GameObject* o) { return o->AddComponent<C>(); };
}

// Built once, on the first call, and shared afterwards. The order matters: the time scale test
// takes the last row, so StagHeadShoot_Controller has to stay at the end.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Wolf_Controller_New", Adds<Wolf_Controller_New>(), false, false, "walk", {"idleNormal", "howl"}, {3, 2.8f}, "", ""},
      {"BoarController_Walk", Adds<BoarController_Walk>(), false, false, "walk", {"idle1", "idle2"}, {3, 2.8f}, "", ""},
      {"Rabbit_ControllerNew", Adds<Rabbit_ControllerNew>(), false, false, "run", {"idle1", "idle2"}, {2, 2}, "", ""},
      {"StagController_Walking", Adds<StagController_Walking>(), true, false, "walk", {"idle1", "idle2"}, {3, 2.8f},
       "Head Shoot\n$50", "Body Shoot\n$25"},
      {"StagHeadShoot_Controller", Adds<StagHeadShoot_Controller>(), true, true, "walk", {"idle2", "idle1"}, {3.8f, 4},
       "Head Shoot \n$50", "Body Shoot \n$25"},
  };
  return kinds;
}

// Place fills the pointers below for the scene in use. A test that loops over kinds calls Fresh
// before each Place, so what they pointed to before must not be used again.
class RoamingTest : public GroundSceneTest {
 protected:
  // The kind on its own body "deer1" at the origin, with its loop of waypoints; stags get their
  // head and body zones and a label template.
  animals::Roamer* Place(const Kind& kind) {
    body = BodyOf(Root("herd", {0, 0, 0}), "deer1");
    body->AddComponent<AudioSource>();
    // The controller sits on the very object that it moves, so the tag, clip, collider and
    // position are all read from `body`.
    animal = kind.add(body);
    animal->myTransform = body;
    animal->deathsound = AudioClip{"deathcall", 1};
    // Each waypoint is 12 units or more from the one before it, well beyond the 3 at which it
    // counts as reached, so the animal has to walk each leg.
    GameObject* loop[] = {Point("w1", {0, 0, 12}), Point("w2", {12, 0, 12}), Point("w3", {12, 0, 0}), Point("w4", {0, 0, -12})};
    // This kind keeps its first waypoint in a field of its own, target1, so starttarget is set
    // only for the others.
    if (auto* walker = dynamic_cast<StagHeadShoot_Controller*>(animal))
      walker->target1 = loop[0];
    else
      animal->starttarget = loop[0];
    animal->target2 = loop[1];
    animal->target3 = loop[2];
    animal->target4 = loop[3];
    if (auto* stag = dynamic_cast<animals::RoamingStag*>(animal)) {
      // The zones are children of the body, and the body zone bears the body's own name, "deer1".
      // The animals that are not stags skip this block, which leaves head and zone as they were.
      head = world().CreateObject("deer1head", &body->transform())->AddComponent<Hit_Head>();
      zone = world().CreateObject("deer1", &body->transform())->AddComponent<Hit_Body>();
      stag->headhit = &head->gameObject();
      stag->bodyhit = &zone->gameObject();
      GameObject* label = world().CreateObject("label", &body->transform());
      label->AddComponent<WorldLabel>();
      // Inactive, so that Labels does not count the template itself.
      label->SetActive(false);
      stag->labelobject = label;
    }
    Frames(1);  // the zones start unstruck
    return animal;
  }
  // Labels shown in the scene.
  std::vector<std::string> Labels() {
    std::vector<std::string> texts;
    for (WorldLabel* label : world().FindObjectsOfType<WorldLabel>()) texts.push_back(label->text);
    return texts;
  }

  GameObject* body = nullptr;
  animals::Roamer* animal = nullptr;
  Hit_Head* head = nullptr;
  Hit_Body* zone = nullptr;
};

TEST_F(RoamingTest, EachKindPausesAtItsWaypointsForItsOwnTimesWhateverIsFired) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Place(kind);
    HitBody("a miss near it");  // roaming animals never react to gunfire
    EXPECT_EQ(animal->number, kind.startsOnSecondLeg ? 1 : 0);
    EXPECT_TRUE(Plays(body, kind.walkClip));
    for (int leg = 0; leg < 2; ++leg) {
      const float before = animal->number;
      // The first leg has no number of its own: its end shows in starttar turning false, while
      // later legs are recognised by the distance to their waypoint. The stag that starts on its
      // second leg goes straight to the distance check.
      const bool firstLeg = animal->starttar;
      // Walking (its kind's clip) until it comes within 3 units of the leg's waypoint.
      ASSERT_TRUE(FramesUntil([&] { return firstLeg ? !animal->starttar : animal->distance < 3; }));
      EXPECT_TRUE(Plays(body, kind.arrivalClip[leg])) << "leg " << leg;
      // `number` moves on when the pause ends, so the frames counted here are the pause itself.
      // For 3 seconds that is about 180 frames, with two of tolerance either way.
      const int paused = FramesUntil([&] { return animal->number != before; });
      EXPECT_NEAR(paused / 60.0f, kind.pause[leg], 2 / 60.0f) << "leg " << leg;
      Frames(1);
      EXPECT_TRUE(Plays(body, kind.walkClip)) << "on to the next waypoint";
    }
    EXPECT_FALSE(animal->death);
  }
}

TEST_F(RoamingTest, ADeathCountsOnceInItsKindsCounterAndAStagShowsItsReward) {
  struct Case {
    const char* shot;  // "name": the shared body-hit name; "head" / "body": the stag's zones
    bool stags;        // the case is for the stags (else for the others)
  };
  const Case cases[] = {{"name", false}, {"head", true}, {"body", true}};
  for (const Kind& kind : Kinds()) {
    for (const Case& c : cases) {
      // Pairs each kind with the shots that can kill it: the three others with the shared name,
      // the two stags with head and body, which makes seven runs.
      if (c.stags != kind.stag) continue;
      SCOPED_TRACE(std::string(kind.name) + " by " + c.shot);
      Fresh();
      Prefs::SetInt("FX", 1);
      Place(kind);
      // Lets it walk for a third of a second, so that the check for lying still proves that death
      // stopped a moving animal.
      Frames(20);
      const std::string shot = c.shot;
      if (shot == "name") HitBody("deer1");
      if (shot == "head") head->headshoot = true, head->headname = "deer1";
      if (shot == "body") zone->bodyshoot = true, zone->bodyname = "deer1";
      Frames(1);
      EXPECT_TRUE(animal->death);
      EXPECT_EQ(body->tag, "deadbody");
      EXPECT_TRUE(Plays(body, "death"));
      EXPECT_EQ(SoundsPlayed(), 1);
      EXPECT_EQ(ColliderOn(body), kind.stag) << "stags keep their colliders";
      EXPECT_EQ(DragonCounter::killedanimals, kind.stag ? 0 : 1);
      EXPECT_EQ(DragonCounter::headshoots, shot == "head" ? 1 : 0);
      EXPECT_EQ(DragonCounter::bodyshoots, shot == "body" ? 1 : 0);
      if (kind.stag) {
        EXPECT_EQ(Labels(), std::vector<std::string>{shot == "head" ? kind.headText : kind.bodyText});
        // Stops the test when nothing was logged; the unsigned Count() - 1 below would otherwise
        // wrap around to a huge index.
        ASSERT_GE(log::Count(), 1u);
        EXPECT_EQ(*log::LineAt(log::Count() - 1), shot == "head" ? "head shoot" : "body shoot");
      }
      const Vector3 lying = At(body);
      Frames(120);
      EXPECT_EQ(At(body), lying);
      // The hit flags stay raised through these two seconds, so an animal that died again in each
      // frame would drive the sum above 1.
      EXPECT_EQ(DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots, 1) << "counted once";
      EXPECT_EQ(Labels().size(), kind.stag ? 1u : 0u) << "one label, and it stays";
    }
  }
}

TEST_F(RoamingTest, AStagWhoseHeadWasStruckUnderAnotherNameCannotDieByItsBody) {
  for (const Kind& kind : Kinds()) {
    if (!kind.stag) continue;
    SCOPED_TRACE(kind.name);
    Fresh();
    Place(kind);
    // Both zones are struck, but the head under a foreign name. The raised head flag alone blocks
    // the body hit, although the body's name is right.
    head->headshoot = true;
    head->headname = "another stag";
    zone->bodyshoot = true;
    zone->bodyname = "deer1";
    Frames(30);
    EXPECT_FALSE(animal->death);
    EXPECT_EQ(DragonCounter::bodyshoots, 0);
    EXPECT_TRUE(Labels().empty());
  }
}

// A stag reads its flags from the zone components on the objects it is given: without the
// objects, or objects without zones, it is never struck; without a label template it still dies.
TEST_F(RoamingTest, AStagSkipsMissingZonesAndAMissingLabelTemplate) {
  const struct {
    const char* what;
    // Applied after Place has run the first frame, so the references vanish from a stag that is
    // already walking.
    std::function<void(animals::RoamingStag&)> cut;
    bool dies;
  } cases[] = {
      {"no zone objects", [](animals::RoamingStag& s) { s.headhit = nullptr, s.bodyhit = nullptr; }, false},
      {"zone objects without zones",
       [this](animals::RoamingStag& s) { s.headhit = s.bodyhit = Point("bare", {0, 0, 0}); }, false},
      {"no label template", [](animals::RoamingStag& s) { s.labelobject = nullptr; }, true},
  };
  for (const Kind& kind : Kinds()) {
    if (!kind.stag) continue;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
      Fresh();
      auto* stag = dynamic_cast<animals::RoamingStag*>(Place(kind));
      c.cut(*stag);
      // Both zones are struck in each case. Where the stag can still read them the head wins,
      // hence one head shot and no body shot; where it cannot, neither counts.
      head->headshoot = true, head->headname = "deer1";
      zone->bodyshoot = true, zone->bodyname = "deer1";
      Frames(2);
      EXPECT_EQ(stag->death, c.dies);
      EXPECT_EQ(DragonCounter::headshoots, c.dies ? 1 : 0);
      EXPECT_EQ(DragonCounter::bodyshoots, 0);
      EXPECT_TRUE(Labels().empty());
    }
  }
}

TEST_F(RoamingTest, AFrozenHuntStopsTheWalkButNotTheGroundSnapOrTheStagsFlagCopies) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Place(kind);
    conductor->gameover = true;
    // Off the ground and away from the beat's start: y must fall to kGround while x = 1 and z = 2
    // stay, which shows the snap working without the walk.
    body->transform().SetPosition({1, 10, 2});
    if (head) head->headshoot = true;
    Frames(30);
    EXPECT_EQ(At(body), Vector3(1, kGround, 2));
    if (auto* stag = dynamic_cast<animals::RoamingStag*>(animal)) {
      // The flag was raised on the zone after the game ended, so finding it on the stag shows that
      // the copying goes on while the hunt is frozen.
      EXPECT_TRUE(stag->headshoot);
    }
    // Place sets head only for stags. Without this, a following kind that has no zones would pass
    // the `if (head)` above with a pointer into the previous scene.
    head = nullptr;
  }
}

TEST_F(RoamingTest, WithoutItsWaypointsItStandsWithoutACrash) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    Fresh();
    Place(kind);
    // The waypoints are destroyed after they were assigned, so the animal holds references to
    // objects that are gone, not ones that were never set.
    for (const char* name : {"w1", "w2", "w3", "w4"}) world().Destroy(world().Find(name));
    Frames(2);
    const Vector3 standing = At(body);
    Frames(60);
    EXPECT_EQ(At(body), standing);
  }
}

TEST_F(RoamingTest, WithoutItsBodyItNeitherMovesNorDiesOfTheEmptyHitName) {
  for (const Kind& kind : Kinds()) {
    if (kind.startsOnSecondLeg) continue;  // that stag is its own body
    SCOPED_TRACE(kind.name);
    Fresh();
    // myTransform is left unset, and the object still gets a first waypoint, so a lack of targets
    // cannot be the reason that it stands still.
    GameObject* loner = Root("loner", {0, 0, 0});
    animals::Roamer* roamer = kind.add(loner);
    roamer->starttarget = Point("w1", {0, 0, 12});
    Frames(60);
    EXPECT_EQ(Hit_Body::name, "");
    EXPECT_FALSE(roamer->death);
    EXPECT_EQ(At(loner), Vector3(0, 0, 0));
    EXPECT_EQ(DragonCounter::killedanimals + DragonCounter::headshoots + DragonCounter::bodyshoots, 0);
  }
}

TEST_F(RoamingTest, PlacingTheHeadShotStagSetsTheTimeScaleBackToOne) {
  Time::SetTimeScale(0.25f);
  // Takes the last row of the table. Place also runs one frame, so the scale may be restored when
  // the component is added or in its first frame.
  Place(Kinds().back());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
