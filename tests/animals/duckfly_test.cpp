// The take-off duck: one wait per take-off signal, then the loop of its four waypoints.

#include <gtest/gtest.h>

#include <vector>

#include "animals/DuckFly.h"
#include "BirdSceneTest.h"

using namespace rl;

namespace {

// Each test starts with a duck at height 10 and four waypoints at heights from 5 to 20. The frame
// run at the end of SetUp lets the component start before a test raises the static signal.
class DuckFlyTest : public BirdSceneTest {
 protected:
  void SetUp() override {
    BirdSceneTest::SetUp();
    GameObject* object = Body("duck", {0, 10, 0}, {"fly"});
    duck = object->AddComponent<DuckFly>();
    duck->one = Point("one", {0, 10, 40});
    duck->two = Point("two", {40, 20, 40});
    duck->three = Point("three", {40, 10, 0});
    duck->four = Point("four", {0, 5, -20});
    Frames(1);
  }
  DuckFly* duck = nullptr;
};

TEST_F(DuckFlyTest, WithoutTheSignalTheDuckSitsStill) {
  Frames(120);
  EXPECT_FALSE(duck->flystate);
  EXPECT_EQ(PositionOf(*duck), Vector3(0, 10, 0));
  EXPECT_FALSE(AnimationOf(*duck).IsPlaying("fly"));
}

TEST_F(DuckFlyTest, AHeldSignalStartsOneWaitAndTheDuckTakesOffASecondLater) {
  // Counting from this baseline keeps routines that already run out of the result.
  const std::size_t before = world().runningRoutines();
  DuckFly::fire = true;  // raised and never lowered
  Frames(30);
  EXPECT_EQ(world().runningRoutines(), before + 1) << "one wait, however many frames the signal stays up";
  Frames(24);  // 0.9 s after the signal
  EXPECT_FALSE(duck->flystate);
  // That makes 62 frames, about 1.03 s at 60 a second, just past the one-second wait.
  Frames(8);
  EXPECT_TRUE(duck->flystate);
  EXPECT_EQ(world().runningRoutines(), before);
  Frames(1);
  EXPECT_TRUE(AnimationOf(*duck).IsPlaying("fly"));
  EXPECT_NE(PositionOf(*duck), Vector3(0, 10, 0));
}

TEST_F(DuckFlyTest, FlyingTheDuckTurnsToEachNextWaypointWithinTwoUnitsOfIt) {
  DuckFly::fire = true;
  std::vector<GameObject*> targets;
  // The cap of 7200 frames, two minutes, ends the loop if the duck stops changing targets.
  for (int i = 0; i < 60 * 120 && targets.size() < 6; ++i) {
    Frames(1);
    // Only changes are recorded, so the first entry shows that the duck already targets waypoint
    // one while it waits.
    if (targets.empty() || targets.back() != duck->target.get()) targets.push_back(duck->target.get());
  }
  const std::vector<GameObject*> expected = {duck->one.get(), duck->two.get(), duck->three.get(),
                                             duck->four.get(), duck->one.get(), duck->two.get()};
  EXPECT_EQ(targets, expected);
}

}  // namespace
