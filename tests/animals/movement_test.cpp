// How the animals move: the steering step's turn and the distance it reports, the ground
// snap, the beat's legs and pauses, and the random-waypoint walk between tagged points.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "animals/Movement.h"
#include "animals/AnimalSceneTest.h"

using namespace rl;

namespace {

float HeadingDegrees(const Transform& t) {
  const Vector3 f = t.forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

bool Finite(Quaternion q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }

// ---- Steering step ----

class SteeringStepTest : public AnimalSceneTest {};

TEST_F(SteeringStepTest, TurnsByTheRateTimesFrameTimeAndReportsTheDistanceBeforeTheMove) {
  Frames(1);  // a frame of 1/60 s is the one the step reads
  const struct {
    Vector3 goal;
    float rotationSpeed;
    float heading;   // degrees after one step, from facing +Z
    const char* what;
  } cases[] = {
      {{0, 0, 10}, 3, 0, "straight ahead: no turn"},
      {{10, 0, 0}, 3, 90 * 3 / 60.0f, "a right angle to the right: 3/60 of the way"},
      {{-10, 0, 0}, 6, -90 * 6 / 60.0f, "to the left at twice the rate"},
      {{0, 10, 0}, 3, 0, "straight above: the heading stays"},
      {{0, 0, 0}, 3, 0, "on the goal: the heading stays"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* body = world().CreateObject("body");
    const float measured = animals::SteeringStep(body->transform(), c.goal, 3, c.rotationSpeed);
    EXPECT_FLOAT_EQ(measured, glm::length(c.goal)) << "the distance is measured before the move";
    EXPECT_TRUE(Finite(body->transform().rotation()));
    EXPECT_NEAR(HeadingDegrees(body->transform()), c.heading, 1e-3f);
    // It moves along its new heading, not straight at the goal.
    EXPECT_NEAR(glm::length(body->transform().position()), 3 / 60.0f, 1e-5f);
    EXPECT_NEAR(body->transform().position().y, 0, 1e-6f);
  }
}

TEST_F(SteeringStepTest, CurvesInAndReachesAGoalBehindIt) {
  Frames(1);
  GameObject* body = world().CreateObject("body");
  const Vector3 goal{0, 0, -20};
  float measured = 1e9f;
  for (int i = 0; i < 60 * 30 && measured >= 1; ++i) measured = animals::SteeringStep(body->transform(), goal, 3, 3);
  EXPECT_LT(measured, 1);
}

// ---- Ground snap ----

class GroundSnapTest : public AnimalSceneTest {};

TEST_F(GroundSnapTest, PutsTheBodyOnTheTerrainAndLeavesItWithoutOne) {
  GameObject* body = Point("body", {4, 30, -7});
  animals::GroundSnap(body->transform());
  EXPECT_EQ(body->transform().position(), Vector3(4, 30, -7)) << "no terrain: left where it is";
  FlatGround(5);
  Frames(1);
  animals::GroundSnap(body->transform());
  EXPECT_EQ(body->transform().position(), Vector3(4, 5, -7));
}

// ---- Beat ----

// A walker on a beat as a kind of animal would have it, with pauses easy to tell apart.
class TestWalker : public animals::BeatWalker {
 public:
  animals::BeatPlan plan{"walk", {"first", "one", "two", "three", "four"}, {1, 2, 1.5f, 0.5f, 2.5f}};
  void Update() override {
    SnapBody();
    Beat(plan);
  }
};

class BeatTest : public AnimalSceneTest {
 protected:
  // A square of side 30 with starttarget at its first corner; the body starts 10 units short.
  TestWalker* Walker(Vector3 bodyAt = {0, kGround, -10}) {
    FlatGround();
    GameObject* root = world().CreateObject("lion");
    auto* walker = root->AddComponent<TestWalker>();
    walker->starttarget = Point("wp1", {0, kGround, 0});
    walker->target2 = Point("wp2", {30, kGround, 0});
    walker->target3 = Point("wp3", {30, kGround, 30});
    walker->target4 = Point("wp4", {0, kGround, 30});
    walker->myTransform = Body("lionbody", bodyAt, {"walk", "first", "one", "two", "three", "four"});
    return walker;
  }
};

TEST_F(BeatTest, WalksTheLegsInOrderAndPausesAtEachAsLongAsItsPlanSays) {
  TestWalker* walker = Walker();
  GameObject* body = walker->myTransform.get();
  // The value of `number` over time, and when it changed.
  struct Change {
    float number;
    double time;
  };
  std::vector<Change> changes;
  double arrivedFirst = -1;
  float last = walker->number;
  for (int i = 0; i < 60 * 120 && changes.size() < 6; ++i) {
    Frames(1);
    if (arrivedFirst < 0 && !walker->starttar) arrivedFirst = Time::timeAsDouble();
    if (walker->number != last) {
      last = walker->number;
      changes.push_back({last, Time::timeAsDouble()});
    }
    ASSERT_TRUE(Finite(body->transform().rotation()));
    ASSERT_FLOAT_EQ(body->transform().position().y, kGround) << "snapped every frame";
  }
  ASSERT_EQ(changes.size(), 6u);
  const float expected[] = {1, 2, 3, 4, 1, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(changes[i].number, expected[i]) << "change " << i;
  // The first leg's single pause: from the arrival frame to the change, one frame's tolerance.
  ASSERT_GE(arrivedFirst, 0);
  EXPECT_NEAR(changes[0].time - arrivedFirst, 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(BeatTest, TheFirstLegStartsOneDelayButLaterLegsOnePerFrameWithinReach) {
  TestWalker* walker = Walker({0, kGround, -1});  // already within reach of starttarget
  GameObject* body = walker->myTransform.get();
  Frames(1);
  EXPECT_FALSE(walker->starttar);
  EXPECT_TRUE(Plays(body, "first"));
  Frames(30);
  EXPECT_EQ(world().runningRoutines(), 1u) << "starttar is cleared: the first pause starts once";
  EXPECT_EQ(walker->number, 0) << "standing out the first pause";

  // Leg 1 with the body put on target2: every frame within reach starts another Waittwo.
  walker->number = 1;
  body->transform().SetPosition({29, kGround, 0});
  const std::size_t before = world().runningRoutines();
  Frames(10);
  EXPECT_EQ(world().runningRoutines(), before + 10);
  EXPECT_TRUE(Plays(body, "one"));
  // Each sets its own value when it ends, after the leg's pause.
  FramesUntil([&] { return walker->number == 2; });
  EXPECT_GT(world().runningRoutines(), 0u) << "later ones are still pending";
}

TEST_F(BeatTest, AtExactlyTheArrivalDistanceItNeitherWalksNorArrives) {
  TestWalker* walker = Walker({0, kGround, -3});
  GameObject* body = walker->myTransform.get();
  Frames(5);
  EXPECT_EQ(body->transform().position(), Vector3(0, kGround, -3));
  EXPECT_TRUE(walker->starttar);
  EXPECT_FALSE(Plays(body, "walk"));
  EXPECT_FALSE(Plays(body, "first"));
  EXPECT_FLOAT_EQ(walker->distance, 3);
}

TEST_F(BeatTest, AMissingWaypointOrBodyLeavesTheAnimalStanding) {
  TestWalker* walker = Walker({0, kGround, -1});
  GameObject* body = walker->myTransform.get();
  world().Destroy(walker->target2.get());
  walker->plan.pause[0] = 0.1f;
  FramesUntil([&] { return walker->number == 1; });
  const Vector3 standing = body->transform().position();
  Frames(120);
  EXPECT_EQ(body->transform().position(), standing) << "no target2: it stands at starttarget";
  EXPECT_EQ(walker->number, 1);

  walker->myTransform = nullptr;
  walker->number = 4;
  Frames(10);  // no body: nothing to move, nothing crashes
  EXPECT_EQ(world().runningRoutines(), 0u);
}

// ---- Random-waypoint walk ----

class TestWanderer : public animals::RandomWalker {
 public:
  float speed = 3;
  std::vector<std::string> visited;  // tags of the goals, as they were taken
  using RandomWalker::DrawWays;
  void Update() override {
    GameObject* before = player.get();
    WalkStep(&gameObject(), speed, "walk");
    if (player.get() != before && player) visited.push_back(player->tag);
  }
};

class RandomWalkTest : public AnimalSceneTest {
 protected:
  // Three waypoints at different heights (the walk ignores them) and a wanderer at the origin.
  TestWanderer* Wanderer(int way1, int way2, int way3) {
    Point("wp1", {10, 5, 0}, "target1");
    Point("wp2", {10, -3, 10}, "target2");
    Point("wp3", {0, 40, 10}, "target3");
    GameObject* root = Body("bear", {0, 0, 0}, {"walk"});
    auto* wanderer = root->AddComponent<TestWanderer>();
    wanderer->DrawWays();
    wanderer->way1 = way1;
    wanderer->way2 = way2;
    wanderer->way3 = way3;
    wanderer->player = nullptr;  // head for the chosen way3
    return wanderer;
  }
};

TEST_F(RandomWalkTest, DrawsEachNumberFromOneToThreeAndHeadsForTheThird) {
  Point("wp1", {10, 0, 0}, "target1");
  Point("wp2", {10, 0, 10}, "target2");
  Point("wp3", {0, 0, 10}, "target3");
  // Each of the three numbers is drawn on its own: every one of them takes every waypoint.
  Random::Seed(5);
  bool seen[3][4] = {};
  for (int i = 0; i < 60; ++i) {
    auto* wanderer = world().CreateObject("w")->AddComponent<TestWanderer>();
    wanderer->DrawWays();
    const int ways[3] = {wanderer->way1, wanderer->way2, wanderer->way3};
    for (int slot = 0; slot < 3; ++slot) {
      ASSERT_GE(ways[slot], 1);
      ASSERT_LE(ways[slot], 3);
      seen[slot][ways[slot]] = true;
    }
    EXPECT_EQ(wanderer->path, 0);
    ASSERT_TRUE(wanderer->player);
    EXPECT_EQ(wanderer->player->tag, animals::RandomWalker::WaypointTag(wanderer->way3));
  }
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_TRUE(seen[slot][1] && seen[slot][2] && seen[slot][3]) << "way" << slot + 1 << " misses a waypoint";
}

TEST_F(RandomWalkTest, VisitsWayThreeOneTwoInTurnAtItsOwnHeight) {
  TestWanderer* wanderer = Wanderer(1, 2, 3);
  FramesUntil([&] { return wanderer->visited.size() >= 5; });
  const std::vector<std::string> expected = {"target3", "target1", "target2", "target3", "target1"};
  EXPECT_EQ(wanderer->visited, expected);
  EXPECT_FLOAT_EQ(wanderer->transform().position().y, 0) << "the goal's height is replaced by its own";
}

TEST_F(RandomWalkTest, EqualWaypointNumbersPassStraightOnWithoutNaN) {
  // The wanderer starts exactly on its first goal, way3; one frame later:
  const struct {
    int way1, way2, way3;
    int path;           // its stage
    const char* goal;   // the tag it heads for
    bool moves;
    const char* what;
  } cases[] = {
      {1, 2, 3, 1, "target1", true, "all different: on to way1"},
      {3, 1, 3, 2, "target1", true, "way1 = way3: straight on to way2 in the same frame"},
      {2, 2, 2, 0, "target2", false, "all three equal: it stays on that waypoint, heading kept"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    TestWanderer* wanderer = Wanderer(c.way1, c.way2, c.way3);
    const Vector3 start = world().FindWithTag(animals::RandomWalker::WaypointTag(c.way3)).front()->transform().position();
    wanderer->transform().SetPosition(start);
    const Quaternion heading = AngleAxis(30, kUp);
    wanderer->transform().SetRotation(heading);
    Frames(1);
    EXPECT_EQ(wanderer->path, c.path);
    ASSERT_TRUE(wanderer->player);
    EXPECT_EQ(wanderer->player->tag, c.goal);
    EXPECT_TRUE(Finite(wanderer->transform().rotation()));
    EXPECT_EQ(!NearlyEqual(wanderer->transform().position(), start), c.moves);
    if (!c.moves) {
      EXPECT_NEAR(glm::dot(wanderer->transform().rotation(), heading), 1, 1e-6f);
    }
  }
}

TEST_F(RandomWalkTest, AMissingWaypointLeavesItStandingUntilTheTagAppears) {
  GameObject* root = Body("bear", {0, 0, 0}, {"walk"});
  auto* wanderer = root->AddComponent<TestWanderer>();
  wanderer->DrawWays();
  wanderer->way3 = 3;
  Frames(60);
  EXPECT_EQ(root->transform().position(), Vector3(0, 0, 0));
  EXPECT_FALSE(wanderer->player);
  Point("wp3", {0, 0, 10}, "target3");
  Frames(60);
  EXPECT_GT(root->transform().position().z, 2.5f) << "found once it is there";
}

}  // namespace
