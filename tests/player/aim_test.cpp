// The console's `aim`: the eye turns toward a world point through the look's own angles.

#include <gtest/gtest.h>

#include "PlayerRig.h"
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
    Vector3 target;
    float yaw, pitch;  // what the look carries afterwards
  } cases[] = {
      {{100, 1.7f, 0}, 90, 0},     // to the right, level with the eye
      {{0, 1.7f, -50}, 180, 0},    // behind
      {{0, 51.7f, 50}, 0, 45},     // up at 45 degrees
      {{0, 1001.7f, 10}, 0, 60},   // nearly straight up: held at the pitch limit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << " " << c.target.y << " " << c.target.z);
    OpenRig(1);
    Frames(5);
    ASSERT_TRUE(Aim(c.target));
    EXPECT_NEAR(std::abs(rig.look->rotationX), c.yaw, 0.5f);
    EXPECT_NEAR(rig.look->rotationY, c.pitch, 0.5f);
    if (c.pitch < 60) {
      const Vector3 wanted = glm::normalize(c.target - rig.eye->transform().position());
      EXPECT_GT(glm::dot(rig.eye->transform().forward(), wanted), 0.999f);
    }
  }
}

}  // namespace
