// The charging bears: BearEnemy's run through a drawn attack point and Attack5 to its bite and
// the two-second freeze of the hunt; BearEnemy1's straight charge and its bite of 0.8 a frame.

#include <gtest/gtest.h>

#include <string>

#include "GroundSceneTest.h"
#include "animals/BearEnemy.h"
#include "animals/BearEnemy1.h"

using namespace rl;

namespace {

// Holds one bear at a time. The tests place the bear and its attack points, run a frame, and only
// then set firestatus, so the attack starts from a known position.
class BearEnemyTest : public GroundSceneTest {
 protected:
  // Serves both bear classes, as each has Myself and myplayer. The waypoints all lie at negative z
  // while the tests mostly put the player at positive z, so the direction of movement tells
  // wandering from charging.
  template <class Bear>
  Bear* PlaceBear(Vector3 at) {
    root = Root("bear1", at);
    body = BodyOf(root, "bearbody");
    Bear* bear = root->AddComponent<Bear>();
    bear->Myself = body;
    bear->myplayer = player;
    Point("p1", {-30, 0, -30}, "target1");
    Point("p2", {-40, 0, -30}, "target2");
    Point("p3", {-30, 0, -40}, "target3");
    return bear;
  }
  // Every attack point on the bear's own spot: the first shot within reach starts its bite.
  BearEnemy* BearBesideThePlayer() {
    // At the bear's own height and 2 units away, inside the 3 at which the full run below expects
    // the bite.
    player->transform().SetPosition({0, 0, 2});
    BearEnemy* bear = PlaceBear<BearEnemy>({0, 0, 0});
    for (const char* tag : {"Attack1", "Attack2", "Attack3", "Attack5"}) Point(tag, {0, 0, 0}, tag);
    Frames(1);
    FPSInputController::firestatus = true;
    return bear;
  }

  // The root carries the controller and is what moves; the body is its child and plays the clips.
  // PlaceBear sets both again after each Fresh.
  GameObject* root = nullptr;
  GameObject* body = nullptr;
};

// Follows one attack from the first shot to the bite. Which of the first three points is drawn is
// left open, so the expected positions and times are worked out from attackpoint.
TEST_F(BearEnemyTest, RunsToADrawnAttackPointThenAttack5ThenThePlayerAndBitesWithoutDraining) {
  player->transform().SetPosition({0, kGround, 40});
  BearEnemy* bear = PlaceBear<BearEnemy>({0, 0, 0});
  // These points lie at height 3 and Attack5 at 1, so a bear that kept its own height would miss
  // them.
  const Vector3 attack[] = {{-4, 3, 8}, {0, 3, 8}, {4, 3, 8}};
  for (int n = 0; n < 3; ++n) Point("a" + std::to_string(n + 1), attack[n], "Attack" + std::to_string(n + 1));
  Point("a5", {0, 1, 20}, "Attack5");
  Frames(1);
  FPSInputController::firestatus = true;

  Frames(1);
  ASSERT_EQ(bear->point, 1);
  ASSERT_GE(bear->attackpoint, 1);
  ASSERT_LE(bear->attackpoint, 3);
  EXPECT_TRUE(Plays(body, "Run"));
  // attackpoint is 1-based: a draw of 3 means the point {4, 3, 8}.
  const Vector3 first = attack[bear->attackpoint - 1];
  // Attack points are run to in full 3D, at 4 units a second.
  ASSERT_TRUE(FramesUntil([&] { return bear->runattack2 || bear->point == 2; }));
  EXPECT_TRUE(NearlyEqual(At(root), first));
  // Standing exactly on Attack5 it turns to the player in that same frame.
  Vector3 before = At(root);
  // The condition is tested before each frame, so `before` ends as the position one frame before
  // the bear turned to the player.
  const int toFifth = FramesUntil([&] {
    if (bear->playertarget) return true;
    before = At(root);
    return false;
  });
  EXPECT_TRUE(NearlyEqual(before, Vector3(0, 1, 20)));
  // At 60 frames a second: from {0, 3, 8} the way is about 12.17 units, or 182 frames; from either
  // side point about 12.81, or 192.
  EXPECT_NEAR(toFifth, glm::distance(first, Vector3(0, 1, 20)) / 4 * 60, 3);

  // Then at the player at 6 a second, at its own height.
  const float height = At(root).y;
  ASSERT_TRUE(FramesUntil([&] { return bear->distance <= 3; }));
  // The player stands at 2 and the bear comes from Attack5 at 1, so an unchanged height shows that
  // it does not climb toward its target.
  EXPECT_FLOAT_EQ(At(root).y, height);
  Frames(1);
  EXPECT_TRUE(Plays(body, "2LegsBiteAttack"));
  EXPECT_EQ(PlayerHealth::playerhealth, 100) << "this bear's bite ends the hunt, it does not drain";
}

TEST_F(BearEnemyTest, APlayerWhoDrawsBackBeyond80SendsItWanderingAndOnReturnItGoesOnWhereItStopped) {
  player->transform().SetPosition({0, kGround, 40});
  BearEnemy* bear = PlaceBear<BearEnemy>({0, 0, 0});
  // All three share one spot, so the draw makes no difference here.
  for (const char* tag : {"Attack1", "Attack2", "Attack3"}) Point(tag, {0, 0, 6}, tag);
  Point("a5", {0, 0, 20}, "Attack5");
  Frames(1);
  FPSInputController::firestatus = true;
  ASSERT_TRUE(FramesUntil([&] { return bear->point == 2; }));
  // Half a second at 4 units a second covers 2 of the 14 units to Attack5, so the bear is still
  // well short of it.
  Frames(30);  // on its way to Attack5

  player->transform().SetPosition({0, kGround, 200});
  const Vector3 left = At(root);
  Frames(60);
  EXPECT_LT(At(root).z, left.z) << "back to its waypoints, behind it";
  EXPECT_TRUE(Plays(body, "walk"));

  player->transform().SetPosition({0, kGround, 40});
  Frames(1);
  // Neither value may be reset by the wandering, or the bear would draw a first point again.
  EXPECT_EQ(bear->point, 2) << "the attack goes on at its second point";
  EXPECT_EQ(bear->attackpoint, 5);
  EXPECT_TRUE(Plays(body, "Run"));
  EXPECT_TRUE(FramesUntil([&] { return bear->playertarget; }));
}

TEST_F(BearEnemyTest, ItsBiteFreezesTheHuntTwoSecondsLaterUnlessItDiesFirst) {
  struct Case {
    const char* what;
    float killAfter;   // seconds after the bite began; negative: never
    bool playerLeaves; // the player runs off after the bite
    bool freezes;
  };
  const Case cases[] = {
      {"left alive", -1, false, true},
      {"left alive while the player runs off", -1, true, true},
      {"killed a second after its bite", 1, false, false},
      {"killed just before the two seconds", 1.95f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that freezes the hunt leaves gameover set and time stopped, so each one needs a new
    // ground.
    Fresh();
    BearEnemy* bear = BearBesideThePlayer();
    // Ten frames are enough because every attack point is on the bear's own spot and the player is
    // already in reach.
    ASSERT_TRUE(FramesUntil([&] { return Plays(body, "2LegsBiteAttack"); }, 10));
    const double bitAt = Time::timeAsDouble();
    if (c.playerLeaves) player->transform().SetPosition({0, 0, 60});
    // Counted in frames, because the freeze sets the time scale to 0 and scaled time then stands
    // still. 180 frames reach a second past the expected freeze.
    for (int frame = 0; frame < 60 * 3; ++frame) {
      // The hit is set before the frame that should notice it, and is not repeated once the bear
      // is dead.
      if (c.killAfter >= 0 && Time::timeAsDouble() - bitAt >= c.killAfter && !bear->death) HitBody("bear1");
      Frames(1);
      // Stops 0.05 s, or three frames, short of the two seconds, so rounding in the clock cannot
      // fail the check.
      if (Time::timeAsDouble() - bitAt < 1.95) {
        ASSERT_FALSE(conductor->gameover) << "frozen early";
      }
    }
    EXPECT_EQ(conductor->gameover, c.freezes);
    EXPECT_EQ(Time::timeScale(), c.freezes ? 0.0f : 1.0f);
    EXPECT_EQ(conductor->missionfailed, false) << "no failure is asked for";
    EXPECT_EQ(DragonCounter::killedanimals, 0) << "this bear never counts";
  }
}

TEST_F(BearEnemyTest, ABearKeepsOneDeathWaitPendingWhileItBites) {
  BearBesideThePlayer();
  ASSERT_TRUE(FramesUntil([&] { return Plays(body, "2LegsBiteAttack"); }, 10));
  const std::size_t biting = world().runningRoutines();
  // One second is shorter than the two-second wait, so the first wait is still pending when
  // counted again; a wait started at every biting frame would have added dozens.
  Frames(60);
  EXPECT_TRUE(Plays(body, "2LegsBiteAttack"));
  EXPECT_EQ(world().runningRoutines(), biting) << "a second of bites starts no further wait";
}

TEST_F(BearEnemyTest, BearEnemy1ChargesStraightAtThePlayerAtItsRunSpeed) {
  player->transform().SetPosition({0, kGround, 30});
  BearEnemy1* bear = PlaceBear<BearEnemy1>({0, 0, 0});
  bear->runspeed = 6;
  Frames(1);
  FPSInputController::firestatus = true;
  const Vector3 from = At(root);
  // 60 frames at 6 units a second cover 6 of the 30 units to the player, so the bear is still
  // running when it is measured.
  Frames(60);
  EXPECT_NEAR(glm::distance(At(root), from), 6, 0.01f) << "a second at its run speed";
  EXPECT_GT(At(root).z, from.z + 5.9f) << "toward the player";
  EXPECT_FLOAT_EQ(At(root).y, 0) << "it runs at its own height";
  EXPECT_TRUE(Plays(body, "run"));
  EXPECT_EQ(PlayerHealth::playerhealth, 100);
}

TEST_F(BearEnemyTest, APlayerStraightAboveAChargingBearLeavesItsHeading) {
  PlaceBear<BearEnemy1>({0, 0, 0});
  Frames(1);
  // Within 50, beyond the bite, right overhead: its goal at its own height is its own spot.
  player->transform().SetPosition(At(root) + Vector3(0, 20, 0));
  FPSInputController::firestatus = true;
  const Quaternion heading = root->transform().rotation();
  Frames(5);
  EXPECT_TRUE(Plays(body, "run"));
  const Quaternion now = root->transform().rotation();
  // The direction to the goal has zero length here, and normalising it would give NaN, which would
  // spread into the rotation.
  EXPECT_FALSE(glm::any(glm::isnan(glm::vec4(now.x, now.y, now.z, now.w))));
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  EXPECT_NEAR(glm::abs(glm::dot(now, heading)), 1, 1e-6f);
}

TEST_F(BearEnemyTest, BearEnemy1BitesPointEightAFrameWhileHealthIsNotNegative) {
  struct Case {
    float health, after;
  };
  // Health is tested before the bite and not held at 0: 0.5 drops to -0.3, and exactly 0 is still
  // bitten, while -0.1 is left alone.
  const Case cases[] = {{100, 99.2f}, {0.5f, -0.3f}, {0, -0.8f}, {-0.1f, -0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    Fresh();
    player->transform().SetPosition({0, kGround, 4.5f});
    PlaceBear<BearEnemy1>({0, 0, 0});
    Frames(1);
    FPSInputController::firestatus = true;
    // Set just before the one measured frame, so the difference is a single bite.
    PlayerHealth::playerhealth = c.health;
    const Vector3 from = At(root);
    Frames(1);
    EXPECT_TRUE(Plays(body, "2LegsBiteAttack"));
    EXPECT_NEAR(PlayerHealth::playerhealth, c.after, 1e-5f);
    EXPECT_EQ(At(root), from) << "in reach it stands and bites";
  }
}

}  // namespace
