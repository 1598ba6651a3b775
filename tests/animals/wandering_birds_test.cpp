// The wandering eagle and duck: level flight among the tagged waypoints, the fall when hit, and
// the kill counted when the bird lands, also when it drops through the ground.

#include <gtest/gtest.h>

#include <vector>

#include "animals/Duck_Controller.h"
#include "animals/Eagle_Controller.h"
#include "BirdSceneTest.h"

using namespace rl;

namespace {

template <class C>
constexpr BirdClips kClips = kEagleClips;
template <>
constexpr BirdClips kClips<Duck_Controller> = kDuckClips;

template <class C>
class WanderingBirdTest : public BirdSceneTest {
 protected:
  void SetUp() override {
    BirdSceneTest::SetUp();
    // Waypoints high and low: the bird flies over them at its own height.
    waypoints = {Point("w1", {20, 0, 0}, "target1"), Point("w2", {20, 100, 20}, "target2"), Point("w3", {0, 7, 20}, "target3")};
  }
  C* WanderingBird(const std::string& name, Vector3 at) {
    C* bird = this->template Bird<C>(name, at);
    bird->Myself = &bird->gameObject();
    return bird;
  }
  // The waypoint straight under or over the bird, 1-3, or 0.
  int Over(C& bird) {
    const Vector3 at = PositionOf(bird);
    for (int i = 0; i < 3; ++i) {
      const Vector3 w = waypoints[i]->transform().position();
      if (NearlyEqual({at.x, 0, at.z}, {w.x, 0, w.z})) return i + 1;
    }
    return 0;
  }
  std::vector<GameObject*> waypoints;
};

using WanderingBirds = ::testing::Types<Eagle_Controller, Duck_Controller>;
TYPED_TEST_SUITE(WanderingBirdTest, WanderingBirds);

TYPED_TEST(WanderingBirdTest, FliesLevelToItsDrawnWaypointsInTurn) {
  TypeParam* bird = this->WanderingBird("bird", {0, 40, 0});
  this->Frames(1);
  // way3, way1, way2, way3: a number equal to the one before is passed straight on.
  std::vector<int> expected;
  for (int way : {bird->way3, bird->way1, bird->way2, bird->way3})
    if (expected.empty() || expected.back() != way) expected.push_back(way);
  std::vector<int> visited;
  for (int i = 0; i < 60 * 60 && visited.size() < expected.size(); ++i) {
    this->Frames(1);
    ASSERT_EQ(this->PositionOf(*bird).y, 40) << "level flight at its own height";
    if (const int over = this->Over(*bird); over != 0 && (visited.empty() || visited.back() != over)) visited.push_back(over);
  }
  EXPECT_EQ(visited, expected) << "drawn " << bird->way1 << bird->way2 << bird->way3;
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.fly));
}

TYPED_TEST(WanderingBirdTest, AHitBirdFallsAndCountsOnlyWhenItLands) {
  this->Ground();
  TypeParam* bird = this->WanderingBird("eagle1", {0, 20, 0});
  this->Frames(10);
  Hit_Body::name = "eagle1";
  this->Frames(20);
  EXPECT_TRUE(bird->death);
  EXPECT_FALSE(bird->grounded);
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying("falling"));
  EXPECT_LT(this->PositionOf(*bird).y, 19.9f) << "gravity pulls it down";
  EXPECT_EQ(DragonCounter::killedanimals, 0) << "not while it falls";

  this->FramesUntil([&] { return bird->grounded; }, 600);
  ASSERT_TRUE(bird->grounded);
  EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted in the landing frame";
  EXPECT_TRUE(this->AnimationOf(*bird).IsPlaying(kClips<TypeParam>.landing));
  EXPECT_TRUE(bird->gameObject().template GetComponent<Rigidbody>()->isKinematic());
  this->Frames(60);
  EXPECT_TRUE(bird->fallen);
  EXPECT_EQ(DragonCounter::killedanimals, 1) << "counted once";
}

// Falling fast enough to pass through a thin ground in one physics step, the bird is below
// anything the ray down can meet: it keeps its last height above ground and would fall, and
// wait to be counted, for ever.
TYPED_TEST(WanderingBirdTest, ABirdThatDropsThroughTheGroundCountsAsLanded) {
  this->Ground(false);  // the terrain as drawn, at height 0
  GameObject* floor = this->Point("floor", {0, -0.05f, 0});
  floor->AddComponent<BoxCollider>()->size = {200, 0.1f, 200};
  TypeParam* bird = this->WanderingBird("eagle1", {0, 5, 0});
  this->Frames(1);
  Hit_Body::name = "eagle1";
  this->Frames(1);
  auto* body = bird->gameObject().template GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_NEAR(bird->heightAboveGround, 5, 0.01f);
  body->SetVelocity({0, -3000, 0});
  this->Frames(2);
  EXPECT_LT(this->PositionOf(*bird).y, -1) << "it went through";
  EXPECT_TRUE(bird->grounded);
  EXPECT_EQ(DragonCounter::killedanimals, 1);
}

TYPED_TEST(WanderingBirdTest, TwoBirdsOfOneNameHitInOneFrameBothCountWhenTheyLand) {
  this->Ground();
  TypeParam* first = this->WanderingBird("duck", {0, 10, 0});
  TypeParam* second = this->WanderingBird("duck", {5, 10, 0});
  this->Frames(5);
  Hit_Body::name = "duck";
  this->FramesUntil([&] { return first->fallen && second->fallen; }, 600);
  EXPECT_TRUE(first->fallen && second->fallen);
  EXPECT_EQ(DragonCounter::killedanimals, 2);
}

TYPED_TEST(WanderingBirdTest, WithoutItsBodyTheBirdStaysWhereItIs) {
  TypeParam* bird = this->WanderingBird("eagle1", {0, 20, 0});
  this->Frames(1);
  bird->Myself.reset();
  const Vector3 at = this->PositionOf(*bird);
  Hit_Body::name = "eagle1";
  this->Frames(60);
  EXPECT_EQ(this->PositionOf(*bird), at);
  EXPECT_FALSE(bird->death);
  EXPECT_EQ(DragonCounter::killedanimals, 0);
}

}  // namespace
