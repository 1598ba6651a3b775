// The birds of the menu scene: the duck circles its three points, the eagle stays.

#include <gtest/gtest.h>

#include <vector>

#include "animals/MenuDuck.h"
#include "animals/MenuEagle.h"
#include "BirdSceneTest.h"

using namespace rl;

namespace {

// The points lie at heights 0, 30 and 60 while the duck starts at 15, so steering towards a
// point's own height would fail the check made after each frame. Stages 0, 1 and 2 head for
// point3, point1 and point2.
TEST_F(BirdSceneTest, TheMenuDuckCirclesPointThreeOneTwoAtItsOwnHeight) {
  GameObject* object = Body("menuduck", {0, 15, 0}, {"fly"});
  auto* duck = object->AddComponent<MenuDuck>();
  duck->point1 = Point("p1", {20, 0, 0});
  duck->point2 = Point("p2", {20, 30, 20});
  duck->point3 = Point("p3", {0, 60, 20});
  conductor->gameover = true;  // the menu birds ignore the hunt
  std::vector<int> paths;
  for (int i = 0; i < 60 * 60 && paths.size() < 5; ++i) {
    Frames(1);
    ASSERT_EQ(PositionOf(*duck).y, 15);
    // A stage is stored only when it differs from the last one, so five entries cover a full round
    // and the start of the next.
    if (paths.empty() || paths.back() != duck->path) paths.push_back(duck->path);
  }
  EXPECT_EQ(paths, (std::vector<int>{0, 1, 2, 0, 1})) << "to point3, point1, point2, point3, point1";
  EXPECT_TRUE(AnimationOf(*duck).IsPlaying("fly"));
}

// Only point2 is unset, yet the duck does not even set out for point3, its first goal.
TEST_F(BirdSceneTest, TheMenuDuckWithAPointMissingHovers) {
  auto* duck = Body("menuduck", {0, 15, 0}, {"fly"})->AddComponent<MenuDuck>();
  duck->point1 = Point("p1", {20, 0, 0});
  duck->point3 = Point("p3", {0, 60, 20});
  Frames(60);
  EXPECT_EQ(PositionOf(*duck), Vector3(0, 15, 0));
}

TEST_F(BirdSceneTest, TheMenuEagleOnlyNumbersItselfOne) {
  auto* eagle = Body("menueagle", {3, 15, 4}, {"fly"})->AddComponent<MenuEagle>();
  // A point is set to show that the eagle stays put even with somewhere to go.
  eagle->point1 = Point("p1", {20, 0, 0});
  Frames(60);
  EXPECT_EQ(eagle->number, 1);
  EXPECT_EQ(eagle->Myself.get(), &eagle->gameObject());
  EXPECT_EQ(PositionOf(*eagle), Vector3(3, 15, 4));
}

}  // namespace
