// Night vision, the orbit cameras and the knock-over target.

#include <gtest/gtest.h>

#include "support/EmptySceneTest.h"

#include "platform/Platform.h"
#include "platform/render/Rendering.h"
#include "player/CameraRotate.h"
#include "player/Cameramove_New.h"
#include "player/DummyTarget.h"
#include "player/NightVision.h"

using namespace rl;

namespace {

using CamerasTest = EmptySceneTest;

// The shader inputs are read back from the camera's effect entry by name, so this covers both the
// switch and the values that the component pushes each frame.
TEST_F(CamerasTest, NightVisionSwitchesItsEffectOnTheCameraAndFeedsItsInputs) {
  GameObject* eye = world().CreateObject("eye");
  auto* camera = eye->AddComponent<Camera>();
  auto* vision = eye->AddComponent<NightVision>();
  vision->luminence = {0.1f, 0.8f, 0.2f, 1};
  vision->noiseFactor = 0.3f;
  Frames(2);
  // This stops the test unless exactly one entry exists, because the lines below index the first
  // one.
  ASSERT_EQ(camera->effects.size(), 1u);
  EXPECT_TRUE(camera->effects[0].enabled);
  EXPECT_EQ(camera->effects[0].shader, "Image Effects/Night Vision");
  EXPECT_FLOAT_EQ(camera->effects[0].floats["lum"], 0.8f) << "the green of the luminance";
  EXPECT_FLOAT_EQ(camera->effects[0].floats["noiseFactor"], 0.3f);
  // No frame runs between the switch and the check, so the effect has to go off as part of
  // disabling the component, not at its next update.
  vision->SetEnabled(false);  // a set-up switches it off
  EXPECT_FALSE(camera->effects[0].enabled);
  vision->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(camera->effects[0].enabled);
  // The expected value is computed from the same clock after the frame, so it matches only if the
  // input was refreshed during that frame.
  EXPECT_FLOAT_EQ(camera->effects[0].floats["time"], std::sin(Time::time() * Time::deltaTime()));
  // Switching off the whole object must reach the effect as well, again without waiting for a
  // frame.
  eye->SetActive(false);
  EXPECT_FALSE(camera->effects[0].enabled);
}

// The yaw of 90 degrees turns forward from +Z to +X, so a point 4 units ahead of (1, 2, 3) is (5,
// 2, 3).
TEST_F(CamerasTest, OrbitWithoutATargetMakesOneStraightAhead) {
  GameObject* eye = world().CreateObject("orbit");
  eye->transform().localPosition = {1, 2, 3};
  eye->transform().localRotation = Euler({0, 90, 0});  // looking along +X
  auto* orbit = eye->AddComponent<CameraRotate>();
  orbit->averageDistance = 4;
  orbit->rotateOnOff = 0;  // no idle spin
  Frames(1);
  GameObject* made = world().Find("Cam Target");
  ASSERT_NE(made, nullptr);
  const Vector3 at = made->transform().position();
  EXPECT_NEAR(at.x, 5, 1e-4);
  EXPECT_NEAR(at.y, 2, 1e-4);
  EXPECT_NEAR(at.z, 3, 1e-4);
  EXPECT_EQ(CameraRotate::Instance.get(), orbit);
  // The orbit keeps the camera at its distance from the target.
  Frames(30);
  EXPECT_NEAR(glm::length(eye->transform().position() - at), 4, 1e-3);
}

// Index 2 selects the object at (20, 0, 0), far enough from target0 that the distance check cannot
// pass on the old target.
TEST_F(CamerasTest, ShowAnimalOrbitsTheTargetNamedByItsIndexAndIgnoresAnyOtherText) {
  std::vector<Ref<GameObject>> targets;
  for (int i = 0; i < 3; ++i) {
    targets.emplace_back(world().CreateObject("target" + std::to_string(i)));
    targets.back()->transform().localPosition = {10.0f * static_cast<float>(i), 0, 0};
  }
  GameObject* eye = world().CreateObject("orbit");
  auto* orbit = eye->AddComponent<CameraRotate>();
  orbit->objs = targets;
  orbit->targetObject = targets[0];
  orbit->averageDistance = 4;
  orbit->rotateOnOff = 0;
  Frames(1);
  orbit->desiredDistance = 9;  // Init starts the distance afresh
  orbit->showAnimal("2");
  EXPECT_EQ(orbit->targetObject.get(), targets[2].get());
  EXPECT_FLOAT_EQ(orbit->desiredDistance, 4);
  // The camera needs many frames to settle around the new target before its distance is measured.
  Frames(300);
  EXPECT_NEAR(glm::length(eye->transform().position() - targets[2]->transform().position()), 4, 1e-3);
  // With three targets, "3" is one past the last index, and "1x" must not be taken for 1. The
  // earlier choice stays after each of them.
  for (const char* text : {"3", "-1", "x", "1x", ""}) {
    orbit->showAnimal(text);
    EXPECT_EQ(orbit->targetObject.get(), targets[2].get()) << '"' << text << '"';
  }
}

// An angle is wrapped before it is limited: 370 becomes 10 and is kept, while 85 is cut to 80 and
// -90 is raised to -80.
TEST_F(CamerasTest, OrbitPitchIsHeldWithinItsLimits) {
  const struct {
    float pitch, held;
  } cases[] = {{80, 80}, {85, 80}, {-90, -80}, {30, 30}, {370, 10}};
  for (const auto& c : cases) {
    GameObject* eye = world().CreateObject("orbit");
    auto* orbit = eye->AddComponent<CameraRotate>();
    orbit->rotateOnOff = 0;
    // The component gets its first frame before the pitch is set, so the next frame works on the
    // test's value.
    Frames(1);
    orbit->yDeg = c.pitch;
    Frames(1);
    EXPECT_FLOAT_EQ(orbit->yDeg, c.held) << c.pitch;
    Destroy(eye);
    // This frame lets the removal go through before the next case creates its own orbit.
    Frames(1);
  }
}

// The spin setting keeps its default here. The idle count grows by 0.02 a frame, so 1 + 49 frames
// bring it to 1.0, which must be exceeded, and two more frames pass it.
TEST_F(CamerasTest, TheIdleSpinStartsAfterItsThresholdAndRampsUp) {
  auto* orbit = world().CreateObject("orbit")->AddComponent<CameraRotate>();
  Frames(1);
  const float start = orbit->xDeg;
  Frames(49);
  EXPECT_FLOAT_EQ(orbit->xDeg, start) << "idle for 50 frames of 0.02: not yet past the threshold of 1";
  Frames(2);
  EXPECT_GT(orbit->xDeg, start);
  Frames(3000);
  EXPECT_FLOAT_EQ(orbit->idleSmooth, 1);
  const float before = orbit->xDeg;
  Frames(1);
  EXPECT_NEAR(orbit->xDeg - before, 0.2f, 1e-4) << "at full ramp, 0.2 degrees a frame";
}

// The centre lies away from the origin, so a camera circling the origin would fail. At radius 6
// and 42 degrees the camera is about 4.01 units above the centre.
TEST_F(CamerasTest, CircleCameraOrbitsTheObjectTaggedZero) {
  GameObject* centre = world().CreateObject("centre");
  centre->SetTag("0");
  centre->transform().localPosition = {10, 0, 10};
  auto* mover = world().CreateObject("circler")->AddComponent<Cameramove_New>();
  Frames(100);
  EXPECT_NEAR(mover->x, 30, 1e-3);
  const Vector3 offset = mover->transform().position() - centre->transform().position();
  EXPECT_NEAR(glm::length(offset), 6, 1e-4);
  EXPECT_NEAR(offset.y, 6 * std::sin(glm::radians(42.0f)), 1e-3) << "looking down at 42 degrees";
}

TEST_F(CamerasTest, AKnockedTargetStandsUpAfterFiveSecondsTimesTheTimeScale) {
  GameObject* target = world().CreateObject("board");
  target->transform().localPosition = {0, 1, 5};
  auto* dummy = world().CreateObject("dummy")->AddComponent<DummyTarget>();
  dummy->Target = target;
  // This frame lets the component see the upright pose before the target is knocked over.
  Frames(1);
  Time::SetTimeScale(0.1f);  // a kill camera's slow motion
  target->transform().localRotation = Euler({80, 0, 0});
  target->transform().localPosition = {0, 0.2f, 5.5f};
  Frames(1);
  ASSERT_TRUE(dummy->hited);
  // 0.5 s of game time at a tenth of the speed is 300 frames.
  Frames(295);
  EXPECT_TRUE(dummy->hited);
  // That makes 306 frames since the knock, just past the 300 needed, while the check before it
  // came at 296.
  Frames(10);
  EXPECT_FALSE(dummy->hited);
  EXPECT_NEAR(target->transform().position().y, 1, 1e-5);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(target->transform().rotation(), Quaternion(1, 0, 0, 0))), 1, 1e-6);
}

}  // namespace
