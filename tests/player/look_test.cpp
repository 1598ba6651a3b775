// Touch regions and the player's look: drag signs, easing, the first touch, two fingers,
// clamps and the yaw snap, and scope sway.

#include <gtest/gtest.h>

#include "support/EmptySceneTest.h"

#include <algorithm>
#include <cmath>

#include "player/MouseLooking.h"
#include "player/PlayerRigTest.h"
#include "player/TouchScreenVal.h"

using namespace rl;

namespace {

// A bare engine: the drag region and look controllers alone, without the hunting rig.
class LookTest : public EmptySceneTest {
 protected:
  InputState& fingers() { return engine->input(); }
};

TEST_F(LookTest, ARegionSetsItsAnchorOnAFirstTouchAndReportsTheDragInGuiPixels) {
  TouchScreenVal region(Rect{0, 0, 512, 768});
  fingers().FingerDown(0, {100, 300});
  Frames(1);
  EXPECT_EQ(region.OnDragDirection(false), Vector2(0, 0)) << "a finger's first frame gives no drag";
  EXPECT_EQ(region.controllerPositionTemp, Vector2(100, 768 - 300));
  fingers().FingerMove(0, {160, 340});  // right and up
  Frames(1);
  EXPECT_EQ(region.OnDragDirection(false), Vector2(60, -40)) << "x grows to the right, y downward";
  EXPECT_EQ(region.controllerPositionTemp, Vector2(100, 468)) << "without fixdrag the anchor stays";
  EXPECT_EQ(region.OnDragDirection(true), Vector2(60, -40));
  EXPECT_EQ(region.controllerPositionTemp, Vector2(130, 448)) << "fixdrag closes half the gap";
}

TEST_F(LookTest, ARegionIgnoresFingersOutsideItAndCountsItsEdges) {
  TouchScreenVal region(Rect{0, 0, 512, 768});
  fingers().FingerDown(0, {512, 0});  // on the corner: bounds are inclusive
  fingers().FingerDown(1, {600, 300});
  Frames(1);
  region.OnDragDirection(false);
  fingers().FingerMove(0, {500, 10});
  fingers().FingerMove(1, {700, 300});  // outside: no part in the drag
  Frames(1);
  EXPECT_EQ(region.OnDragDirection(false), Vector2(-12, -10));
}

TEST_F(LookTest, WithTwoFingersInTheRegionTheLastOneDecides) {
  TouchScreenVal region(Rect{0, 0, 512, 768});
  fingers().FingerDown(0, {100, 100});
  fingers().FingerDown(1, {200, 100});  // the later finger leaves the anchor at its point
  Frames(1);
  region.OnDragDirection(false);
  fingers().FingerMove(0, {150, 100});
  fingers().FingerMove(1, {210, 100});
  Frames(1);
  // The first finger alone would give -50; the drags are not added (-40) either.
  EXPECT_EQ(region.OnDragDirection(false), Vector2(10, 0));
}

TEST_F(LookTest, YawSnapsAtAFullTurnAndAnglesAreHeldWithinTheirLimits) {
  // One frame adds drag × 15 × (1/60) degrees, so a drag of 4 px is one degree.
  const struct {
    const char* what;
    float xTemp, yTemp;
    Vector2 drag;
    float minX, maxX;
    float wantX, wantY;
  } cases[] = {
      {"a turn reaching +360 snaps to 0", 359, 0, {8, 0}, -360, 360, 0, 0},
      {"a turn reaching -360 snaps to 0", -359.5f, 0, {-4, 0}, -360, 360, 0, 0},
      {"a yaw of exactly +360 snaps to 0", 360, 0, {0, 0}, -360, 360, 0, 0},
      {"a yaw of exactly -360 snaps to 0", -360, 0, {0, 0}, -360, 360, 0, 0},
      {"yaw just short of a turn stays", 358, 0, {4, 0}, -360, 360, 359, 0},
      {"pitch up is held at 60", 0, 59, {0, -40}, -360, 360, 0, 60},
      {"pitch down is held at -60", 0, -59, {0, 40}, -360, 360, 0, -60},
      {"a carried pitch beyond the limit is clamped first", 0, 75, {0, 0}, -360, 360, 0, 60},
      {"yaw is held within narrower limits", 80, 0, {80, 0}, -90, 90, 90, 0},
      {"yaw below its lower limit is held there", -80, 0, {-80, 0}, -90, 90, -90, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* body = engine->world().CreateObject("look");
    auto* look = body->AddComponent<FPSController>();
    look->minimumX = c.minX;
    look->maximumX = c.maxX;
    Frames(1);  // started
    look->rotationXtemp = c.xTemp;
    look->rotationYtemp = c.yTemp;
    look->mouseDirection = c.drag;
    Frames(1);
    EXPECT_NEAR(look->rotationX, c.wantX, 1e-3);
    EXPECT_NEAR(look->rotationY, c.wantY, 1e-3);
    EXPECT_FLOAT_EQ(look->rotationXtemp, look->rotationX) << "the carried yaw follows";
    engine->world().Destroy(body);
    Frames(1);
  }
}

TEST_F(LookTest, SwayWandersOnlyWhileSwitchedOnAndHoldingBreathSteadiesIt) {
  GameObject* body = engine->world().CreateObject("look");
  auto* look = body->AddComponent<FPSController>();
  Frames(30);
  EXPECT_EQ(look->rotationX, 0);
  EXPECT_EQ(look->rotationY, 0);
  look->Noise = true;
  Frames(120);
  EXPECT_NE(look->noisedeltaX, 0);
  EXPECT_NE(look->noisedeltaY, 0);
  // The offsets chase noise × (at most 2), so they never leave that band.
  EXPECT_LE(std::abs(look->noisedeltaX), 0.2f);
  EXPECT_LE(std::abs(look->noisedeltaY), 0.2f);
  EXPECT_NE(look->rotationX, 0) << "the view drifts with the sway";
  look->Holdbreath(0);
  Frames(200);
  const float heldX = look->rotationX, heldY = look->rotationY;
  Frames(10);
  EXPECT_NEAR(look->rotationX, heldX, 1e-4) << "a held breath stills the scope";
  EXPECT_NEAR(look->rotationY, heldY, 1e-4);
  look->Noise = false;
  Frames(1);
  EXPECT_EQ(look->noisedeltaX, 0) << "switching sway off drops the offsets at once";
  EXPECT_EQ(look->noisedeltaY, 0);
}

TEST_F(LookTest, TheStandAloneLookWatchesTheRightHalfAndPitchesFromItsSecondRead) {
  GameObject* body = engine->world().CreateObject("look");
  auto* look = body->AddComponent<MouseLooking>();
  Frames(1);
  fingers().FingerDown(0, {200, 300});  // the left half is not its region
  fingers().FingerDown(1, {700, 300});
  Frames(1);
  fingers().FingerMove(0, {400, 500});
  fingers().FingerMove(1, {760, 240});  // 60 right, 60 down
  Frames(1);
  // The first read (60, 60) turns; the second, after the anchor moved halfway, is (30, 30).
  EXPECT_NEAR(look->rotationX, 15, 1e-3);
  EXPECT_NEAR(look->rotationY, -7.5f, 1e-3);
}

// ---- the hunting rig's look, through real fingers ----

class RigLookTest : public PlayerRigTest {};

TEST_F(RigLookTest, DraggingTurnsTheViewThatWayAndEasesToAStop) {
  const struct {
    const char* what;
    Vector2 move;  // touch pixels: y up
    float wantYaw, wantPitch;
  } cases[] = {
      {"dragging right turns right", {60, 0}, 30, 0},
      {"dragging left turns left", {-60, 0}, -30, 0},
      {"dragging up looks up", {0, 60}, 0, 30},
      {"dragging down looks down", {0, -60}, 0, -30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRig(1);
    const Vector2 start{200, 300};
    Down(0, start);
    Frames(1);
    MoveTo(0, start + c.move);
    Frames(2);  // the input reads the drag; the look turns by it in the next frame
    const float firstX = rig.look->rotationX, firstY = rig.look->rotationY;
    EXPECT_NEAR(firstX, c.wantYaw / 2, 1e-3) << "the whole drag, 15 degrees per 60 px at 60 frames";
    EXPECT_NEAR(firstY, c.wantPitch / 2, 1e-3);
    Frames(1);  // the finger rests: the anchor closed half the gap, so half the turn follows
    EXPECT_NEAR(rig.look->rotationX - firstX, c.wantYaw / 4, 1e-3);
    EXPECT_NEAR(rig.look->rotationY - firstY, c.wantPitch / 4, 1e-3);
    Frames(40);
    EXPECT_NEAR(rig.look->rotationX, c.wantYaw, 1e-3) << "the view comes to rest";
    EXPECT_NEAR(rig.look->rotationY, c.wantPitch, 1e-3);
    const Vector3 forward = rig.player->transform().forward();
    EXPECT_NEAR(forward.x, std::sin(glm::radians(c.wantYaw)), 1e-3);
    EXPECT_NEAR(forward.y, std::sin(glm::radians(c.wantPitch)), 1e-3);
    Up(0, start + c.move);
    Frames(1);
  }
}

// A second look of its own on the rig's scene: the stand-alone look watches the right half.
MouseLooking* AddStandAloneLook(PlayerRig& rig) {
  return rig.player->world().CreateObject("standAloneLook")->AddComponent<MouseLooking>();
}

TEST_F(RigLookTest, TheSameShareOfAnyScreenDraggedTurnsTheSameAngle) {
  // The finger's travel counts on the 1024 × 768 reference canvas, scaled uniformly to fit the
  // screen (s reference-canvas pixels a unit): a dense or a wide screen does not speed the aim up.
  const struct {
    const char* what;
    int width, height;
  } screens[] = {
      {"the reference screen", 1024, 768},
      {"twice as dense", 2048, 1536},
      {"three times as dense", 3072, 2304},
      {"a wide phone, fitted by its height", 2400, 1080},
  };
  for (const auto& c : screens) {
    SCOPED_TRACE(c.what);
    screen = {c.width, c.height};
    MouseLooking* standAlone = nullptr;
    OpenRig(1, [&](PlayerRig& r) { standAlone = AddStandAloneLook(r); });
    const float s = std::min(c.width / 1024.0f, c.height / 768.0f);
    ASSERT_FLOAT_EQ(GUI::ReferenceScale(), s);
    const float top = static_cast<float>(c.height) - 200 * s;  // clear of the zoom and fire buttons
    const Vector2 left{100 * s, top}, right{c.width - 200 * s, top};
    Down(0, left);
    Down(1, right);
    Frames(1);
    MoveTo(0, left + Vector2(60, 0) * s);
    MoveTo(1, right + Vector2(60, 0) * s);
    Frames(40);
    // 60 units turn 15 degrees; the player's look eases to twice that, the stand-alone look
    // (whose anchor closes three quarters a frame) to four thirds of it.
    EXPECT_NEAR(rig.look->rotationX, 30, 1e-2);
    EXPECT_NEAR(standAlone->rotationX, 20, 1e-2);
    Up(0, left);
    Up(1, right);
    Frames(1);
  }
}

TEST_F(RigLookTest, AFingersTravelTurnsTheSameAtThirtyAndSixtyFramesASecond) {
  // The same drag of 120 units over half a second and a second's rest, at a slow phone's 30
  // frames a second and at 60, through the scope and without; sway is off so the finger alone turns.
  const struct {
    const char* what;
    bool zoomed;
  } looks[] = {{"bare eyes", false}, {"through the scope", true}};
  for (const auto& c : looks) {
    SCOPED_TRACE(c.what);
    float turned[2] = {}, standAloneTurned[2] = {};
    const int rates[2] = {30, 60};
    for (int r = 0; r < 2; ++r) {
      SCOPED_TRACE(rates[r]);
      MouseLooking* standAlone = nullptr;
      OpenRig(1, [&](PlayerRig& rig) {
        rig.look->noiseX = rig.look->noiseY = 0;
        standAlone = AddStandAloneLook(rig);
      });
      const float step = 1.0f / static_cast<float>(rates[r]);
      auto frame = [&] { engine->Frame(step); };
      if (c.zoomed) rig.handler->Zoom();
      for (int i = 0; i < 5; ++i) frame();
      ASSERT_EQ(rig.handler->CurrentGun->Zooming, c.zoomed);
      const Vector2 left{100, 500}, right{600, 500};
      Down(0, left);
      Down(1, right);
      frame();
      const int moves = rates[r] / 2;
      for (int i = 1; i <= moves; ++i) {
        const Vector2 travel{120.0f * static_cast<float>(i) / static_cast<float>(moves), 0};
        MoveTo(0, left + travel);
        MoveTo(1, right + travel);
        frame();
      }
      for (int i = 0; i < rates[r]; ++i) frame();
      turned[r] = rig.look->rotationX;
      standAloneTurned[r] = standAlone->rotationX;
    }
    EXPECT_GT(turned[1], 0);
    EXPECT_NEAR(turned[0], turned[1], 0.03f * turned[1]);
    EXPECT_NEAR(standAloneTurned[0], standAloneTurned[1], 0.03f * standAloneTurned[1]);
    if (!c.zoomed) {
      EXPECT_NEAR(turned[1], 60, 1e-2) << "twice the travel at a quarter of a degree a unit";
      EXPECT_NEAR(standAloneTurned[1], 40, 1e-2);
    } else {
      EXPECT_LT(turned[1], 30) << "the scope slows the look";
    }
  }
}

TEST_F(RigLookTest, TheLookSpeedScalesBothAxesZoomedOrNot) {
  // The yaw and pitch a drag right and up makes once the view has come to rest.
  const auto turn = [&](int storedSpeed, bool zoomed) {
    OpenRig(1, [](PlayerRig& r) { r.look->noiseX = r.look->noiseY = 0; });
    Prefs::SetInt(keys::LookSpeed, storedSpeed);
    if (zoomed) rig.handler->Zoom();
    Frames(5);
    Down(0, {100, 300});
    Frames(1);
    MoveTo(0, {140, 320});
    Frames(40);
    return Vector2(rig.look->rotationX, rig.look->rotationY);
  };
  // Never written is 100 %; a stored speed beyond 50 to 200 is held at the nearer end.
  const struct {
    int stored;
    float share;
  } speeds[] = {{100, 1}, {150, 1.5f}, {50, 0.5f}, {200, 2}, {75, 0.75f}, {400, 2}, {10, 0.5f}, {-30, 0.5f}};
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "through the scope" : "bare eyes");
    const Vector2 normal = turn(0, zoomed);
    ASSERT_GT(normal.x, 0);
    ASSERT_GT(normal.y, 0);
    for (const auto& c : speeds) {
      SCOPED_TRACE(c.stored);
      const Vector2 turned = turn(c.stored, zoomed);
      EXPECT_NEAR(turned.x, normal.x * c.share, 1e-3f * normal.x);
      EXPECT_NEAR(turned.y, normal.y * c.share, 1e-3f * normal.y);
    }
  }
}

TEST_F(RigLookTest, AnOutcomeInTheMiddleOfADragStopsTheTurn) {
  OpenRig(1);
  Down(0, {200, 300});
  Frames(1);
  MoveTo(0, {260, 300});
  Frames(2);
  ASSERT_GT(rig.look->rotationX, 0);
  rig.conductor->gameover = true;  // time ran out while the finger was still down
  Frames(2);
  const float settled = rig.look->rotationX;
  Frames(30);
  EXPECT_EQ(rig.look->rotationX, settled) << "the view must not keep turning behind the finish panel";
}

TEST_F(RigLookTest, ANewFingerGivesNoTurnWhereverItLands) {
  OpenRig(1);
  Down(0, {100, 300});
  Frames(1);
  Up(0, {100, 300});
  Frames(2);
  Down(1, {400, 600});  // far from the last anchor
  Frames(3);
  EXPECT_EQ(rig.look->rotationX, 0);
  EXPECT_EQ(rig.look->rotationY, 0);
}

TEST_F(RigLookTest, TheRifleSwitchesSwayOnOnlyWhileZoomed) {
  OpenRig(2);
  Frames(30);
  EXPECT_FALSE(rig.look->Noise);
  EXPECT_EQ(rig.look->rotationX, 0) << "an unzoomed view does not wander";
  EXPECT_EQ(rig.look->noisedeltaX, 0);
  rig.handler->Zoom();
  Frames(60);
  EXPECT_TRUE(rig.look->Noise);
  EXPECT_NE(rig.look->rotationX, 0) << "the scope wanders";
}

TEST_F(RigLookTest, MovingTouchesAreCountedAndTheTwentyFifthStoresAim) {
  OpenRig(1);
  FPSInputController::movingTime = 0;
  Down(0, {100, 100});
  Frames(1);
  for (int i = 1; i <= 24; ++i) {
    MoveTo(0, {100.0f + i, 100});
    Frames(1);
  }
  EXPECT_EQ(FPSInputController::movingTime, 24);
  EXPECT_EQ(Prefs::GetInt(keys::Aim), 0);
  Frames(1);  // resting is not moving
  EXPECT_EQ(FPSInputController::movingTime, 24);
  MoveTo(0, {200, 100});
  Frames(1);
  EXPECT_EQ(Prefs::GetInt(keys::Aim), 1);
}

TEST_F(RigLookTest, MoveInputIsEasedAndTurnedWithThePlayer) {
  const struct {
    Vector3 input, wantWorld;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{0, 0, 0.5f}, {0.25f, 0, 0}},  // half a push moves a quarter as fast
      {{0, 0, 3}, {1, 0, 0}},         // beyond one is one
      {{0.6f, 0, 0.8f}, {0.8f, 0, -0.6f}},
  };
  OpenRig(1);
  rig.player->transform().localRotation = Euler({0, 90, 0});  // facing +X
  auto* motor = rig.player->GetComponent<CharacterMotor>();
  for (const auto& c : cases) {
    rig.look->Move(c.input);
    EXPECT_EQ(rig.look->direction, c.input);
    EXPECT_NEAR(glm::length(motor->inputMoveDirection - c.wantWorld), 0, 1e-5)
        << c.input.x << " " << c.input.z;
  }
  rig.look->Boost(3);
  Frames(60);
  EXPECT_NEAR(motor->boost, 1 + 2 * std::pow(1 - 1.0f / 60, 60), 1e-3) << "the boost eases back to 1";
}

TEST_F(RigLookTest, TheEyeBobsAboveItsRestAndARollKickFades) {
  OpenRig(1);
  Transform& eye = rig.eye->transform();
  Seconds(3);
  EXPECT_NEAR(eye.localPosition.y, rig.eyeRest.y + 0.3f, 1e-3) << "at rest the eye settles 0.3 above its start";
  EXPECT_NEAR(eye.localPosition.x, 0, 1e-4);
  rig.look->CameraForceRotation({0, 0, 20});
  Frames(1);
  const float rolled = rig.look->localCameraRotationOffset.z;
  EXPECT_LT(rolled, 20);
  EXPECT_GT(rolled, 18);
  const Vector3 euler = EulerAngles(eye.localRotation);
  EXPECT_GT(euler.z, 0.5f) << "the eye rolls toward the kick";
  Seconds(4);
  EXPECT_NEAR(rig.look->localCameraRotationOffset.z, 0, 1e-2);
  EXPECT_NEAR(glm::dot(eye.localRotation, Quaternion(1, 0, 0, 0)), 1, 1e-4) << "and comes back level";
}

}  // namespace
