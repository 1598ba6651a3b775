// The shooting range's targets under real shots from the player's rifle: steel plates fall and
// stand up again, straw deer die into ragdolls that hold together and that the kill camera follows.

#include <gtest/gtest.h>

#include "hunt/GUI_Score.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/AS_ActionCamera.h"
#include "player/DummyTarget.h"
#include "player/PlayerCommands.h"
#include "support/GameFixture.h"

using namespace rl;

namespace {

class RangeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open("Game");
    Seconds(1);  // the rifle rises into place and loose targets settle
  }
  GameObject* Find(const std::string& name) { return engine->world().Find(name); }
  // Aims at `point`, waits for the rifle to be ready and presses the fire button.
  void ShootAt(Vector3 point) {
    std::string error;
    ASSERT_TRUE(AimPlayerAt(point, &error)) << error;
    Seconds(1.5f);
    Press("FireButton");
  }
  // Runs frames until `seconds` of game time have passed (slow motion makes that many frames).
  void GameSeconds(float seconds) {
    const float until = Time::time() + seconds;
    for (int frame = 0; frame < 6000 && Time::time() < until; ++frame) Frames(1);
  }
};

TEST_F(RangeTest, AShotPlateFallsAndStandsUpAgainFiveSecondsLater) {
  GameObject* plate = Find("plate1");
  ASSERT_NE(plate, nullptr);
  auto* stand = plate->transform().parent()->gameObject().GetComponent<DummyTarget>();
  ASSERT_NE(stand, nullptr);
  const Vector3 standing = plate->transform().position();
  // Shots leave a little left of and below the eye; this one strikes the plate's upper half.
  ShootAt(standing + Vector3(0.2f, 0.3f, 0));
  GameSeconds(1);
  EXPECT_TRUE(stand->hited);
  const Vector3 fallen = plate->transform().position();
  EXPECT_LT(fallen.y, standing.y - 0.3f) << "knocked off its ledge";
  const float ground = Terrain::activeTerrain()->SampleHeight(fallen.x, fallen.z);
  EXPECT_GT(fallen.y, ground) << "it lies on the ground, not under it";
  GameSeconds(4.2f);
  EXPECT_FALSE(stand->hited);
  GameSeconds(2);
  EXPECT_LT(glm::distance(plate->transform().position(), standing), 0.02f) << "it stays up once it is stood up";
  EXPECT_FALSE(stand->hited);
  auto* untouched = Find("plate3")->transform().parent()->gameObject().GetComponent<DummyTarget>();
  EXPECT_FALSE(untouched->hited) << "a plate resting on its ledge does not count as hit";
}

TEST_F(RangeTest, TwoBodyShotsKillAStrawDeerIntoARagdollThatTheKillCameraFollows) {
  Ref<GameObject> deer = Find("deer1");
  ASSERT_TRUE(deer);
  const Vector3 body = deer->transform().Find("body")->position();
  const int scoreBefore = GUI_Score::score;
  ShootAt(body);
  GameSeconds(1);
  EXPECT_TRUE(deer) << "a body shot takes half its points";
  ShootAt(body);
  for (int frame = 0; frame < 600 && deer; ++frame) Frames(1);
  ASSERT_FALSE(deer) << "the second body shot kills it";
  EXPECT_EQ(GUI_Score::score, scoreBefore + 1);

  GameObject* ragdoll = Find("StrawDeerRagdoll");
  ASSERT_NE(ragdoll, nullptr) << "the ragdoll copy is out";
  Transform* root = ragdoll->transform().Find("body");
  Transform* neck = ragdoll->transform().Find("neck");
  ASSERT_TRUE(root && neck);
  const AS_ActionCamera* camera = AS_ActionCamera::Find();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->ObjectTarget.get(), &root->gameObject()) << "the camera follows the root bone";
  EXPECT_LT(glm::distance(root->position(), body), 0.05f) << "it took over the living body's pose";

  const Vector3 shot = glm::normalize(body - Find("FPSCamera")->transform().position());
  // Where the neck is held, in the body's own frame: the joint keeps the two there together.
  auto neckPivot = [&] { return Vector3(neck->localToWorldMatrix() * Vector4(0, -0.5f, 0, 1)); };
  auto onBody = [&](Vector3 world) { return glm::inverse(root->rotation()) * (world - root->position()); };
  const Vector3 pivotOnBody = onBody(neckPivot());
  GameSeconds(1);
  EXPECT_GT(glm::dot(root->position() - body, shot), 0.1f) << "the killing shot's push carries the root bone on";
  EXPECT_LT(glm::distance(onBody(neckPivot()), pivotOnBody), 0.05f) << "the neck stays joined to the body";
  EXPECT_LT(root->position().y, body.y) << "it falls";

  Ref<GameObject> fallen = ragdoll;
  GameSeconds(4.2f);
  EXPECT_FALSE(fallen) << "the ragdoll goes five seconds after the death";
}

}  // namespace
