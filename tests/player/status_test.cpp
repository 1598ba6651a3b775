// Damageable bodies: hit points, death into a ragdoll that takes over the pose bone by bone.

#include <gtest/gtest.h>

#include "hunt/GUI_Score.h"
#include "platform/physics/Physics.h"
#include "player/AS_ActionCamera.h"
#include "player/Status.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

// Drives a deer body through death by damage and checks the ragdoll that replaces it. SetUp builds
// a living skeleton and an inactive ragdoll whose bones reuse its names, and registers the ragdoll
// in the body's deadbody list. The tests then apply damage and look for the result with
// LiveRagdoll, which asks for an active object and so skips the inactive one from SetUp.
class StatusTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    Time::SetFixedDeltaTime(1.0f / 60);
    body = world().CreateObject("Deer");
    body->transform().localPosition = {5, 0, 10};
    status = body->AddComponent<Status>();
    GameObject* root = Bone(body, "Root", {0, 1, 0});
    // With a turned root the spine's world position depends on the root's rotation, so a pose
    // copied without rotation would put the spine in the wrong place.
    root->transform().localRotation = Euler({0, 30, 0});
    Bone(root, "Spine", {0, 0.3f, 0.4f});

    ragdoll = world().CreateObject("DeerRagdoll");
    GameObject* bones = Bone(ragdoll, "Root", {0, 0, 0});
    bones->AddComponent<SphereCollider>();
    bones->AddComponent<Rigidbody>()->SetMass(2);
    // A zero offset differs from the living spine's, so the two can match after death only if the
    // pose was carried over.
    Bone(bones, "Spine", {0, 0, 0});
    Bone(bones, "Tail", {0, 0.1f, -0.5f});  // a bone the living body lacks
    ragdoll->SetActive(false);
    status->deadbody.emplace_back(ragdoll);
  }
  GameObject* Bone(GameObject* parent, const std::string& name, Vector3 position) {
    GameObject* bone = world().CreateObject(name, &parent->transform());
    bone->transform().localPosition = position;
    return bone;
  }
  GameObject* LiveRagdoll() {
    for (const auto& o : world().objects())
      if (o && o->name == "DeerRagdoll" && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
  GameObject* body = nullptr;
  GameObject* ragdoll = nullptr;
  Status* status = nullptr;
};

TEST_F(StatusTest, DamageThatLeavesExactlyNothingKillsIntoARagdoll) {
  const int score = GUI_Score::score;
  Ref<GameObject> alive = body;
  status->ApplyDamage(60, {0, 0, 0}, 0);
  Frames(1);
  EXPECT_TRUE(alive) << "40 points left";
  EXPECT_EQ(LiveRagdoll(), nullptr);
  // 60 and then 40 bring the points to exactly 0, so death has to trigger at zero and not just
  // below it.
  status->ApplyDamage(40, {0, 0, 8}, 0);
  ASSERT_NE(LiveRagdoll(), nullptr);
  Frames(1);
  EXPECT_FALSE(alive) << "the body goes at the end of the frame";
  EXPECT_EQ(GUI_Score::score, score + 1);
  Ref<GameObject> dead = LiveRagdoll();
  // At 60 frames a second this is 291 frames after the death, or 4.85 s; the 20 frames below make
  // it 311, or 5.18 s, so the two checks bracket the five seconds.
  Frames(290);
  EXPECT_TRUE(dead);
  Frames(20);
  EXPECT_FALSE(dead) << "the ragdoll lives five seconds";
}

TEST_F(StatusTest, WithoutAUsableRagdollTheBodyStays) {
  Ref<GameObject> alive = body;
  status->ApplyDamage(100, {}, 3);  // no such ragdoll
  status->deadbody.clear();
  status->ApplyDamage(100, {});     // none at all
  Frames(2);
  EXPECT_TRUE(alive);
  EXPECT_LE(status->hp, 0);
}

TEST_F(StatusTest, TheRagdollTakesTheBodysPoseBoneByBoneAndOnlyItsRootTheImpulse) {
  GameObject* camObject = world().CreateObject("KillCam");
  camObject->AddComponent<Camera>()->SetEnabled(false);
  auto* camera = camObject->AddComponent<AS_ActionCamera>();
  camera->ObjectTargetRoot = body;  // the camera was watching this body
  Frames(1);
  const Vector3 spineAt = body->transform().Find("Root")->Find("Spine")->position();
  const Quaternion rootTurn = body->transform().Find("Root")->rotation();
  status->ApplyDamage(100, {0, 0, 8}, 0);
  GameObject* copy = LiveRagdoll();
  ASSERT_NE(copy, nullptr);
  Transform* root = copy->transform().Find("Root");
  ASSERT_NE(root, nullptr);
  const Vector3 spine = root->Find("Spine")->position();
  EXPECT_NEAR(glm::distance(spine, spineAt), 0, 1e-4);
  // q and -q are the same rotation, so the absolute dot product is held against 1 instead of
  // comparing components.
  EXPECT_GT(std::abs(glm::dot(root->rotation(), rootTurn)), 1 - 1e-5f);
  // The tail keeps its own place below the root.
  EXPECT_NEAR(glm::distance(root->Find("Tail")->localPosition, Vector3(0, 0.1f, -0.5f)), 0, 1e-5);
  EXPECT_EQ(camera->ObjectTarget.get(), &root->gameObject()) << "the camera follows the root bone";
  Frames(1);
  EXPECT_NEAR(root->gameObject().GetComponent<Rigidbody>()->velocity().z, 8.0f / 2, 0.2f)
      << "an impulse of 8 on 2 kg";
}

}  // namespace
