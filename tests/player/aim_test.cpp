// The console's `aim`: the eye turns toward a world point through the look's own angles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "player/PlayerRigTest.h"
#include "platform/console/Commands.h"
#include "platform/console/Console.h"
#include "player/PlayerCommands.h"

using namespace rl;

namespace {

class AimTest : public PlayerRigTest {
 protected:
  // Types `aim X Y Z` into a console, as a designer would, and runs the frame it takes.
  bool Aim(Vector3 at) {
    RegisterPlayerCommands(Commands());
    Console console;
    std::string printed;
    console.output = [&printed](const std::string& line) { printed += line + "\n"; };
    console.Submit("aim " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
    while (console.BeforeFrame()) Frames(1);
    EXPECT_EQ(printed, "");
    return printed.empty();
  }
};

TEST_F(AimTest, TheEyeLooksAtThePointWithinTheLooksLimits) {
  const struct {
    Vector3 fromEye;   // the target, from where the eye stands
    float yaw, pitch;  // what the look carries afterwards
  } cases[] = {
      {{100, 0, 0}, 90, 0},     // to the right, level with the eye
      {{0, 0, -50}, 180, 0},    // behind
      {{0, 50, 50}, 0, 45},     // up at 45 degrees
      {{0, 1000, 10}, 0, 60},   // nearly straight up: held at the pitch limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromEye.x << " " << c.fromEye.y << " " << c.fromEye.z);
    OpenRig(1);
    Frames(5);
    const Vector3 target = rig.eye->transform().position() + c.fromEye;
    ASSERT_TRUE(Aim(target));
    EXPECT_NEAR(std::abs(rig.look->rotationX), c.yaw, 0.5f);
    EXPECT_NEAR(rig.look->rotationY, c.pitch, 0.5f);
    if (c.pitch < 60) {
      const Vector3 wanted = glm::normalize(target - rig.eye->transform().position());
      EXPECT_GT(glm::dot(rig.eye->transform().forward(), wanted), 0.999f);
    }
  }
}

// A shot kicks the view up and, through the scope, rolls the eye as the bolt works; both fade
// over a second. An aim at once still puts the eye's line of sight on the point, and it stays there
// while the kick would have faded.
TEST_F(AimTest, RightAfterAShotTheEyeLooksAtThePointAndStaysOnIt) {
  const struct {
    const char* name;
    bool zoomed;
    Vector3 fromEye;
  } cases[] = {
      {"from the hip, ahead and a little up", false, {10, 8, 120}},
      {"through the scope, to the left and below", true, {-60, -12, 90}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenRig(1);
    PastFirstFireWindow();
    if (c.zoomed) rig.handler->Zoom();
    Frames(5);
    Gun& gun = *rig.handler->CurrentGun;
    const float shotAt = gun.timefire;
    Down(9, FireTouch());
    Frames(1);
    Up(9, FireTouch());
    ASSERT_NE(gun.timefire, shotAt) << "the rifle fired";
    ASSERT_GT(rig.look->stunY, 1) << "the shot kicked the view";
    const Vector3 target = rig.eye->transform().position() + c.fromEye;
    auto offBy = [&] {
      const Vector3 wanted = glm::normalize(target - rig.eye->transform().position());
      return glm::degrees(std::acos(std::clamp(glm::dot(rig.eye->transform().forward(), wanted), -1.0f, 1.0f)));
    };
    ASSERT_TRUE(Aim(target));
    EXPECT_LT(offBy(), 0.05f) << "at once";
    Frames(30);
    EXPECT_LT(offBy(), c.zoomed ? 0.3f : 0.05f) << "half a second later (through the scope it sways a little)";
  }
}

}  // namespace
