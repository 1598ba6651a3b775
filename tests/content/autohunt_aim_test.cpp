// The automated hunter's aiming: the drag it computes turns the real look controller by the
// turn it wanted, and its allowance for the shot's offset puts the shot's line through the target.

#include <gtest/gtest.h>

#include "content/AutoHunt.h"
#include "platform/render/Rendering.h"
#include "player/FPSController.h"
#include "support/EmptySceneTest.h"

using namespace rl;

namespace {

class AutoHuntAimTest : public EmptySceneTest {
 protected:
  FPSController* look = nullptr;
  void SetUp() override {
    EmptySceneTest::SetUp();
    look = world().CreateObject("Player")->AddComponent<FPSController>();
    Frames(1);
  }
};

// One frame of the look with the computed drag turns it by the wanted yaw and pitch, at the
// speeds the rifle sets unzoomed and through the scope.
TEST_F(AutoHuntAimTest, TheDragForATurnTurnsTheLookByIt) {
  const struct {
    float yaw, pitch, multiplier;
  } cases[] = {
      {10, 0, 1}, {-25, 5, 1}, {0.2f, -0.1f, 0.16f}, {-3, 12, 0.48f}, {170, -40, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch << " multiplier " << c.multiplier);
    look->rotationXtemp = look->rotationYtemp = 0;
    look->sensitivityXMult = look->sensitivityYMult = c.multiplier;
    const float dt = 1.0f / 60;
    look->mouseDirection = autohunt::DragForTurn({c.yaw, c.pitch}, look->sensitivityX * c.multiplier * dt,
                                                 look->sensitivityY * c.multiplier * dt);
    Frames(1);
    EXPECT_NEAR(look->rotationX, c.yaw, 1e-3f);
    EXPECT_NEAR(look->rotationY, c.pitch, 1e-3f);
  }
}

TEST(AutoHuntAngles, DirectionsAndWrappedAngles) {
  const struct {
    Vector3 direction;
    float yaw, pitch;
  } directions[] = {
      {{0, 0, 1}, 0, 0}, {{1, 0, 0}, 90, 0}, {{-1, 0, 0}, -90, 0}, {{0, 0, -1}, 180, 0}, {{0, 1, 1}, 0, 45}, {{3, -3 * std::sqrt(2.0f), 3}, 45, -45},
  };
  for (const auto& d : directions) {
    const autohunt::Angles a = autohunt::AnglesOf(d.direction);
    EXPECT_NEAR(a.yaw, d.yaw, 1e-3f);
    EXPECT_NEAR(a.pitch, d.pitch, 1e-3f);
  }
  // A turn the short way round: from 170 to -170 is 20 to the right.
  EXPECT_NEAR(autohunt::Wrap(-170.0f - 170.0f), 20, 1e-4f);
  EXPECT_NEAR(autohunt::Wrap(350), -10, 1e-4f);
  EXPECT_NEAR(autohunt::Wrap(-180), 180, 1e-4f);
  EXPECT_NEAR(autohunt::Wrap(725), 5, 1e-4f);
}

// The shot leaves from the eye camera's near-plane corner, left of and below the sight, and
// flies parallel to it; laying the sight on the allowed-for point puts that line through the target.
TEST_F(AutoHuntAimTest, TheShotsOffsetIsLeftAndBelowAndAllowedFor) {
  GameObject* eyeObject = world().CreateObject("Eye");
  Camera* eye = eyeObject->AddComponent<Camera>();
  eyeObject->transform().localPosition = {10, 2, -4};
  eyeObject->transform().localRotation = Euler({0, 30, 0});
  Frames(1);
  const Vector3 from = eye->transform().position(), forward = eye->transform().forward();
  const Vector3 muzzle = eye->ViewportToWorldPoint({0, 0, eye->nearClipPlane});
  const Vector3 offset = muzzle - from;
  EXPECT_LT(glm::dot(offset, eye->transform().right()), -0.01f);
  EXPECT_LT(glm::dot(offset, eye->transform().up()), -0.01f);

  for (float range : {5.0f, 60.0f, 300.0f}) {
    SCOPED_TRACE(range);
    const Vector3 target = from + forward * range + eye->transform().right() * 0.5f;
    // Frame by frame the sight settles on the allowed-for point of its own direction.
    Vector3 sight = forward;
    for (int frame = 0; frame < 4; ++frame) sight = glm::normalize(autohunt::AllowForOffset(target, from, muzzle, sight) - from);
    const Vector3 toTarget = target - muzzle;
    const float miss = glm::length(toTarget - sight * glm::dot(toTarget, sight));
    EXPECT_LT(miss, 0.02f);  // well inside any zone
    // Without the allowance the shot passes the target by the offset.
    const Vector3 plain = glm::normalize(target - from);
    EXPECT_GT(glm::length(toTarget - plain * glm::dot(toTarget, plain)), 0.1f);
  }
}

}  // namespace
