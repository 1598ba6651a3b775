// The loop-flying eagle and duck: the loop in 3D, the kill counted at the hit, the fall under
// physics and the landing, and the birds that land at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "animals/Duck_ControllerNew.h"
#include "animals/Eagle_controllerNew.h"
#include "BirdSceneTest.h"

using namespace rl;

namespace {

template <class C>
constexpr BirdClips kClips = kEagleClips;
template <>
constexpr BirdClips kClips<Duck_ControllerNew> = kDuckClips;

template <class C>
class LoopBirdTest : public BirdSceneTest {
 protected:
  // A bird at `at`, its loop a square of side 20 at height 30 whose third corner is 15 higher.
  C* LoopBird(const std::string& name, Vector3 at) {
    C* bird = this->template Bird<C>(name, at);
    bird->myTransform = &bird->gameObject();
    bird->starttarget = Point("start", {0, 30, 20});
    bird->target2 = Point("two", {20, 30, 20});
    bird->target3 = Point("three", {20, 45, 0});
    bird->target4 = Point("four", {0, 30, 0});
    return bird;
  }
};

using LoopBirds = ::testing::Types<Eagle_controllerNew, Duck_ControllerNew>;
TYPED_TEST_SUITE(LoopBirdTest, LoopBirds);

TYPED_TEST(LoopBirdTest, FliesStartTwoThreeFourAndRoundAgainClimbingToEachWaypoint) {
  TypeParam* bird = this->LoopBird("bird", {0, 30, -10});
  std::vector<float> legs;
  float highest = 0, lowestOnTheFirstLegs = 1000, highestOnTheFirstLegs = 0;
  for (int i = 0; i < 60 * 120 && legs.size() < 9; ++i) {
    this->Frames(1);
    const Vector3 at = this->PositionOf(*bird);
    if (legs.empty() || legs.back() != bird->number) legs.push_back(bird->number);
    highest = std::max(highest, at.y);
    if (bird->number <= 2) {  // to start, then to two: both at height 30
      lowestOnTheFirstLegs = std::min(lowestOnTheFirstLegs, at.y);
      highestOnTheFirstLegs = std::max(highestOnTheFirstLegs, at.y);
    }
    if (bird->number == 3 && legs.size() == 4) break;  // one loop after the climb is enough
  }
  EXPECT_EQ(legs, (std::vector<float>{0, 1, 2, 3})) << "start, two, three in turn";
  EXPECT_FALSE(bird->starttar);
  EXPECT_GT(highest, 42) << "the third waypoint is reached in 3D, so the bird climbs to it";
  EXPECT_NEAR(lowestOnTheFirstLegs, 30, 0.01f) << "level legs are flown level";
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.fly));

  // The loop goes on without the first leg: four, start, two, three, …
  this->FramesUntil([&] { return bird->number == 1; });
  this->FramesUntil([&] { return bird->number == 2; });
  ASSERT_EQ(bird->number, 2);
  EXPECT_FALSE(bird->starttar);
  EXPECT_EQ(DragonCounter::killedanimals, 0);
}

TYPED_TEST(LoopBirdTest, AHitInFlightCountsAtOnceThenTheBirdFallsUnderPhysicsAndLands) {
  this->Ground();
  TypeParam* bird = this->LoopBird("eagle1", {0, 30, -10});
  this->Frames(30);
  Hit_Body::name = "eagle1";
  this->Frames(1);
  EXPECT_TRUE(bird->death);
  EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted at the hit, before it lands";
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying("falling"));
  auto* body = bird->gameObject().template GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr) << "the falling clip plays on the bird's own player, so it gets a body";
  EXPECT_EQ(body->mass(), 5000);
  EXPECT_FALSE(body->isKinematic());

  const float fallFrom = this->PositionOf(*bird).y;
  this->FramesUntil([&] { return bird->grounded; }, 600);
  ASSERT_TRUE(bird->grounded);
  EXPECT_LT(this->PositionOf(*bird).y, fallFrom - 25) << "it fell; it did not fly down";
  EXPECT_TRUE(body->isKinematic());
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.landing));
  EXPECT_FALSE(bird->counter);
  this->Frames(2);
  EXPECT_TRUE(bird->fallen);
  const Vector3 landed = this->PositionOf(*bird);
  this->Frames(60);
  EXPECT_EQ(this->PositionOf(*bird), landed) << "a landed bird lies still";
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.landing)) << "the landing holds its end";
  EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted once";
}

// A bird hit when the ray down finds the ground within 0.3 units, or finds nothing at all, is
// on the ground at once: it never had a body to switch to kinematic.
TYPED_TEST(LoopBirdTest, ABirdGroundedAtOnceLandsWhereItIsWithoutAPhysicsBody) {
  struct Case {
    const char* what;
    bool ground;
    float height;
  };
  for (const Case& c : {Case{"just above the ground", true, 0.1f}, Case{"over a hole", false, 20}}) {
    SCOPED_TRACE(c.what);
    this->TearDown();
    this->SetUp();
    if (c.ground) this->Ground();
    TypeParam* bird = this->LoopBird("eagle1", {0, c.height, -10});
    this->Frames(1);
    const Vector3 at = this->PositionOf(*bird);
    Hit_Body::name = "eagle1";
    this->Frames(1);
    EXPECT_TRUE(bird->grounded);
    EXPECT_EQ(bird->gameObject().template GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.landing));
    EXPECT_EQ(DragonCounter::killedanimals, 1);
    this->Frames(2);
    EXPECT_TRUE(bird->fallen);
    EXPECT_EQ(this->PositionOf(*bird), at);
  }
}

TYPED_TEST(LoopBirdTest, TwoBirdsOfOneNameHitInOneFrameBothCount) {
  this->Ground();
  TypeParam* first = this->LoopBird("duck", {0, 30, -10});
  TypeParam* second = this->LoopBird("duck", {5, 30, -10});
  this->Frames(5);
  Hit_Body::name = "duck";
  this->Frames(1);
  EXPECT_TRUE(first->death);
  EXPECT_TRUE(second->death);
  EXPECT_EQ(DragonCounter::killedanimals, 2);
}

// A falling clip that plays on another player than the bird's own never releases the body.
TEST_F(BirdSceneTest, AFallingClipOnAnotherPlayerLeavesTheBirdHangingInTheAir) {
  Ground();
  auto* bird = Bird<Eagle_controllerNew>("rig", {0, 20, 0});
  GameObject* model = Body("eagle1", {0, 20, 0}, {"falling"});
  model->transform().SetParent(&bird->transform());
  auto* modelPlayer = model->GetComponent<Animation>();
  bird->myTransform = model;
  Frames(1);
  Hit_Body::name = "eagle1";
  Frames(120);
  EXPECT_TRUE(modelPlayer->IsPlaying("falling"));
  EXPECT_FALSE(bird->falltogroundplayed);
  EXPECT_EQ(bird->gameObject().GetComponent<Rigidbody>(), nullptr);
  EXPECT_NEAR(model->transform().position().y, 20, 1e-4f);
  EXPECT_EQ(DragonCounter::killedanimals, 1);
}

// A frozen hunt, a missing conductor, body or waypoint: the bird stays where it is, unhurt.
TEST_F(BirdSceneTest, WhatIsFrozenOrMissingLeavesTheBirdStill) {
  struct Case {
    const char* what;
    std::function<void(Eagle_controllerNew&)> spoil;
    bool dies;  // a bird with its body still dies of a hit (it has only lost its way)
  };
  const std::vector<Case> cases = {
      {"the hunt is over", [this](Eagle_controllerNew&) { conductor->gameover = true; }, false},
      {"no conductor", [](Eagle_controllerNew&) { GUI_Controller::Instance.reset(); }, false},
      {"no body", [](Eagle_controllerNew& b) { b.myTransform.reset(); }, false},
      {"no first waypoint", [](Eagle_controllerNew& b) { b.starttarget.reset(); }, true},
      // Its body came after its creation: no name to be hit under, not even the empty one.
      {"no name captured", [](Eagle_controllerNew& b) { b.transformname.clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto* bird = Bird<Eagle_controllerNew>("eagle1", {0, 30, 0});
    bird->myTransform = &bird->gameObject();
    bird->target2 = Point("two", {20, 30, 20});
    Frames(1);
    c.spoil(*bird);
    Frames(60);
    EXPECT_EQ(PositionOf(*bird), Vector3(0, 30, 0));
    Hit_Body::name = "eagle1";
    Frames(1);
    EXPECT_EQ(bird->death, c.dies);
    EXPECT_EQ(DragonCounter::killedanimals, c.dies ? 1 : 0);
  }
}

TEST_F(BirdSceneTest, TheLoopBirdsStateReadsThroughTheConsoleNames) {
  auto* duck = Bird<Duck_ControllerNew>("duck1", {0, 30, 0});
  NameRegistry names;
  Duck_ControllerNew::RegisterNames(names);
  Eagle_controllerNew::RegisterNames(names);
  const NameRegistry::Field* grounded = names.FindField("Duck_ControllerNew.grounded");
  ASSERT_NE(grounded, nullptr);
  duck->grounded = true;
  EXPECT_EQ(grounded->find(duck->gameObject()), duck);
  EXPECT_EQ(grounded->get(*duck), "1");
  ASSERT_NE(names.FindField("Eagle_controllerNew.deadcount"), nullptr);
}

}  // namespace
