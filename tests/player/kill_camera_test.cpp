// The kill camera: choosing a preset per bullet, how each preset reacts to a bullet's events,
// the slow-motion easing, and the camera taking over the screen and handing it back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/store/SettingsStore.h"
#include "player/AS_ActionCamera.h"
#include "player/AS_Bullet.h"
#include "player/ActionPreset.h"
#include "player/Hit_Body.h"
#include "player/HowTo.h"
#include "player/NightVision.h"

using namespace rl;

namespace {

// Compares each axis separately to within 0.001, so a failure names the axis that is off along
// with the given text.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// A scene with the player's eye, a switched-off scope camera, the kill camera (its own camera
// off until a takeover), a deer with a body zone facing the player, and a bullet in flight
// towards it. The bullet's component is switched off so that it does not launch itself: the
// tests drive the preset with the bullet's events directly.
class KillCameraTest : public ::testing::Test {
 public:
  // The settings store is in place before the engine starts, and the scene is built by hand in an
  // empty world. Positions are chosen so that the camera spots the presets can pick are far apart
  // and easy to tell from one another.
  void SetUp() override {
    store = SettingsStore::OpenInMemory();  // the bullet reads the equipped rifle
    BuildList scenes;
    scenes.Add("Empty", [](World&) {});
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    // Prefs is given a plain pointer, so the store has to stay alive until TearDown takes it away
    // again.
    Prefs::Use(store.get());
    engine->Start();

    GameObject* eyeObject = world().CreateObject("Eye");
    eyeObject->SetTag("MainCamera");
    eye = eyeObject->AddComponent<Camera>();
    scope = world().CreateObject("Scope")->AddComponent<Camera>();
    // One camera is off from the start, so that tests can tell restoring the earlier states from
    // simply switching every camera on.
    scope->SetEnabled(false);

    GameObject* camObject = world().CreateObject("KillCam");
    // The start is far from both the bullet and the deer, so a camera that was moved cannot be
    // mistaken for one that stayed.
    camObject->transform().localPosition = {0, 50, -100};
    killCamera = camObject->AddComponent<Camera>();
    killCamera->SetEnabled(false);
    cam = camObject->AddComponent<AS_ActionCamera>();

    deer = world().CreateObject("Deer");
    deer->transform().localPosition = {0, 0, 60};
    // Because the deer faces -Z, the spot 5 units in front of it lies at a smaller z, between it
    // and the bullet.
    deer->transform().localRotation = Euler({0, 180, 0});  // facing the shooter, along -Z
    GameObject* body = world().CreateObject("DeerBody", &deer->transform());
    // The offset is local to the deer, and the half turn about Y leaves it unchanged, so the zone
    // sits at (0, 1, 60) in the world.
    body->transform().localPosition = {0, 1, 0};
    zone = body->AddComponent<Hit_Body>();
    zone->RootObject = deer;
    zone->PositionFocusOffset = {0, 0.5f, 0};

    ground = world().CreateObject("Ground");
    // The terrain is 400 units wide and starts at its corner, so this shift centres it on the
    // origin and covers x and z from -200 to 200.
    ground->transform().localPosition = {-200, 0, -200};
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->field.resolution = 2;
    terrain->field.size = 400;
    terrain->field.heights = {0, 0, 0, 0};
    ground->AddComponent<TerrainCollider>();

    GameObject* bulletObject = world().CreateObject("Bullet");
    // The bullet is parked 40 units short of the deer at height 1.5, the same height as the zone's
    // focus point (1 + 0.5).
    bulletObject->transform().localPosition = {0, 1.5f, 20};
    bullet = bulletObject->AddComponent<AS_Bullet>();
    bullet->SetEnabled(false);
    // One frame lets the components start before a test touches them. The kill camera reads the
    // physics step at that moment, and the easing depends on it.
    Frames(1);
  }

  // The engine goes first, while the store its objects read is still open. Prefs then drops its
  // pointer before the fixture's members are destroyed.
  void TearDown() override {
    engine.reset();
    Prefs::Use(nullptr);
  }

  // Each frame is 1/60 of a real second. Game time advances by that amount times the time scale,
  // so the same number of frames covers less game time in slow motion.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60);
  }
  // Runs frames until `seconds` of game time have passed.
  void GameSeconds(float seconds) {
    // The end is set in game time, because slow motion changes how many frames it takes. The guard
    // ends the loop if the clock almost stands still.
    const float until = Time::time() + seconds;
    for (int guard = 0; Time::time() < until && guard < 100000; ++guard) Frames(1);
  }
  // The preset goes on the kill camera's own object and to the end of its list, so its index is
  // the order of the calls. Initialize is called here directly, so that the preset knows its
  // camera without a frame having to pass.
  template <class P> P* AddPreset() {
    auto* preset = cam->gameObject().AddComponent<P>();
    cam->ActionPresets.emplace_back(preset);
    preset->Initialize();
    return preset;
  }
  GameObject* target() const { return &zone->gameObject(); }
  World& world() { return engine->world(); }

  // Declared before the engine so that it is destroyed after it, even if TearDown did not get to
  // run.
  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<Engine> engine;
  // This and the pointers below refer to objects owned by the engine's world, so they are valid
  // only from SetUp until the engine is reset.
  Camera* eye = nullptr;
  Camera* scope = nullptr;
  Camera* killCamera = nullptr;
  AS_ActionCamera* cam = nullptr;
  GameObject* deer = nullptr;
  GameObject* ground = nullptr;  // flat terrain at height 0
  Hit_Body* zone = nullptr;
  AS_Bullet* bullet = nullptr;
};

// ---- choosing a preset ----

TEST_F(KillCameraTest, WithoutPresetsNoBulletGetsOne) {
  // The index still has its default of -1 here, which asks for a random draw, so drawing from an
  // empty list must give null too.
  EXPECT_EQ(cam->GetPresets(), nullptr);
  cam->PresetIndex = 0;
  EXPECT_EQ(cam->GetPresets(), nullptr) << "an index into an empty list";
}

TEST_F(KillCameraTest, AFixedIndexPicksThatPresetAndAnyOtherPicksAtRandom) {
  // The elements of a braced list are evaluated from left to right, so the order in this vector
  // matches the index order in the camera's list.
  std::vector<AS_ActionPreset*> presets = {AddPreset<AP_BulletFollowPreset>(), AddPreset<AP_FastHit>(),
                                           AddPreset<AP_HitSlowPreset>()};
  cam->PresetIndex = 1;
  // Repeated because a random draw could return the right preset once by luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(cam->GetPresets(), presets[1]);
  // These stand for a negative index, the first one past the end of three presets, and one well
  // beyond it.
  for (int index : {-1, 3, 7}) {
    cam->PresetIndex = index;
    std::set<AS_ActionPreset*> seen;
    // With an even draw among three presets, the chance of missing one in 200 draws is about 2 in
    // 10 to the power 35, so the test does not fail by chance.
    for (int i = 0; i < 200; ++i) seen.insert(cam->GetPresets());
    EXPECT_EQ(seen, std::set<AS_ActionPreset*>(presets.begin(), presets.end()))
        << "index " << index << " should draw every preset";
  }
}

TEST_F(KillCameraTest, PresetsFindTheSceneKillCamera) {
  auto* preset = AddPreset<AP_FastHit>();
  // Found by Initialize alone, since no frame has run after the preset was added.
  EXPECT_EQ(preset->ActionCam.get(), cam);
  EXPECT_EQ(AS_ActionCamera::Find(), cam);
}

// ---- how each preset reacts ----

enum class Event { Shoot, FirstDetected, TargetDetected, TargetHited, Destroyed };

// Where the camera is expected after the events. The matching world positions are worked out at
// the end of the reaction test.
enum class Spot { Unmoved, InFrontOfTarget, BesideBullet, AtBullet };

// One row of the table below: the events played to a preset and the camera state they must leave.
// The duration and slow duration are only compared when the camera is in action or slowed, so the
// other rows carry 0 there.
struct Reaction {
  std::string name;
  // A factory rather than a preset, because the table is built before any fixture, and so before
  // there is a world to create the preset in.
  std::function<AS_ActionPreset*(KillCameraTest&)> make;
  std::vector<Event> events;
  bool inAction;
  float duration;         // TimeDuration (when inAction)
  float scaleTarget;      // timeScaleTarget
  float slowDuration;     // SlowTimeDuration (when scaleTarget is not 1)
  // Only true is checked. A row with false makes no claim about what the camera looks at.
  bool lookAtTarget;      // ObjectTarget is the zone's object (else the bullet, or none when idle)
  bool followsBullet;     // ObjectFollowing is the bullet
  Spot spot;              // where the camera was put
  // The values expected without a ride. Rows in which the camera rides the bullet give their own,
  // such as 20 and 30, or 100 and 80 when closing in.
  float followingMult = 10, reduceMult = 20;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failures; without it the struct would appear as raw bytes.
void PrintTo(const Reaction& r, std::ostream* os) { *os << r.name; }

// Joins the scene of the fixture with a table row, so each row runs in a freshly built world.
class PresetReactionTest : public KillCameraTest, public ::testing::WithParamInterface<Reaction> {
 public:
  // Makes the preset under test on the kill camera.
  template <class P> static std::function<AS_ActionPreset*(KillCameraTest&)> Make() {
    // The lambda captures nothing and takes the fixture as its argument, so it can be stored in
    // the table and called later by whichever test runs the row.
    return [](KillCameraTest& t) -> AS_ActionPreset* { return t.AddPreset<P>(); };
  }
};

// Plays a row's events with no frames between them. The checks therefore see exactly what the
// preset requested, before any easing of position or time scale has begun.
TEST_P(PresetReactionTest, MovesTheCameraAndSlowsTime) {
  const Reaction& r = GetParam();
  AS_ActionPreset* preset = r.make(*this);
  // Taken before the first event, as the reference for rows in which the camera must not move.
  const Vector3 start = cam->transform().position();
  for (Event e : r.events) {
    switch (e) {
      case Event::Shoot: preset->Shoot(bullet); break;
      case Event::FirstDetected: preset->FirstDetected(target(), bullet, zone); break;
      case Event::TargetDetected: preset->TargetDetected(target(), bullet, zone); break;
      case Event::TargetHited: preset->TargetHited(target(), bullet, zone); break;
      case Event::Destroyed: preset->OnBulletDestroy(); break;
    }
  }
  EXPECT_EQ(cam->InAction, r.inAction);
  if (r.inAction) {
    EXPECT_FLOAT_EQ(cam->TimeDuration, r.duration);
    EXPECT_TRUE(killCamera->enabled());
    EXPECT_FALSE(eye->enabled());
  }
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, r.scaleTarget);
  // A target of 1 means that no slow motion was requested, so there is no duration to compare.
  if (r.scaleTarget != 1) {
    EXPECT_FLOAT_EQ(cam->SlowTimeDuration, r.slowDuration);
  }
  if (r.lookAtTarget) {
    EXPECT_EQ(cam->ObjectTarget.get(), target());
  }
  // Compares both ways: rows without a ride also prove that the bullet is not being followed.
  EXPECT_EQ(cam->ObjectFollowing.get() == &bullet->gameObject(), r.followsBullet);
  EXPECT_FLOAT_EQ(cam->FollowingMult, r.followingMult);
  EXPECT_FLOAT_EQ(cam->FollowingReduceMult, r.reduceMult);
  // Holds for every row, since each one has at least one event that passes the zone.
  EXPECT_EQ(cam->ObjectTargetRoot.get(), deer) << "the zone's root is remembered";

  // That is (0, 1, 60) + (0, 0.5, 0) + (0, 0, -5) = (0, 1.5, 55).
  const Vector3 inFront = target()->transform().position() + zone->PositionFocusOffset + Vector3(0, 0, -5);
  // That is (0, 1.5, 20) + (0, 0, -5) = (0, 1.5, 15), so it differs from being on the bullet only
  // by the 5 units along z.
  const Vector3 beside = bullet->transform().position() + Vector3(0, 0, -5);
  switch (r.spot) {
    case Spot::Unmoved: ExpectNear(cam->transform().position(), start, "camera stays"); break;
    case Spot::InFrontOfTarget: ExpectNear(cam->transform().position(), inFront, "in front of the target"); break;
    case Spot::BesideBullet: ExpectNear(cam->transform().position(), beside, "beside the bullet"); break;
    case Spot::AtBullet: ExpectNear(cam->transform().position(), bullet->transform().position(), "on the bullet"); break;
  }
}

using E = Event;
// What came before decides the reaction to the same event. On an impact, the follow preset stays
// on the bullet for 0.2 s if it was riding, but cuts beside it for 1.2 s at a scale of 0.01 if it
// was not. The ride's multipliers, 20 and 30, stay in place after the impact. The last argument
// builds the test names from the row names, which must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetReactionTest,
    ::testing::Values(
        // Riding along: the launch ray's find starts a ride with the bullet.
        Reaction{"FollowRidesFromTheShot", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::FirstDetected}, true, 1, 0.3f, 0.5f, false, true, Spot::AtBullet, 20, 30},
        Reaction{"FollowClosesInAtDetection", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::FirstDetected, E::TargetDetected}, true, 2, 0.3f, 0.2f, true, true, Spot::AtBullet,
                 100, 80},
        Reaction{"FollowBrieflyAtImpactAndStopsRiding", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::FirstDetected, E::TargetHited}, true, 0.2f, 0.1f, 0.2f, true, false, Spot::AtBullet, 20,
                 30},
        Reaction{"FollowWithoutARideCutsToTheTargetAtDetection", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::TargetDetected}, true, 2, 0.1f, 0.05f, true, false, Spot::InFrontOfTarget},
        Reaction{"FollowWithoutARideCutsBesideTheBulletAtImpact", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::TargetHited}, true, 1.2f, 0.01f, 0.034f, true, false, Spot::BesideBullet},
        Reaction{"FollowKeepsTheViewAfterAHit", PresetReactionTest::Make<AP_BulletFollowPreset>(),
                 {E::Shoot, E::FirstDetected, E::TargetHited, E::Destroyed}, true, 0.2f, 0.1f, 0.2f, true, false,
                 Spot::AtBullet, 20, 30},
        // Fast hit: nothing until impact, then a cut at normal speed.
        Reaction{"FastHitOnlyAimsAtDetection", PresetReactionTest::Make<AP_FastHit>(),
                 {E::Shoot, E::FirstDetected}, false, 0, 1, 0, true, false, Spot::Unmoved},
        Reaction{"FastHitCutsToTheTargetAtImpact", PresetReactionTest::Make<AP_FastHit>(),
                 {E::Shoot, E::FirstDetected, E::TargetHited}, true, 1, 1, 0, true, false, Spot::InFrontOfTarget},
        // Hit-slow: cut at the running detection, near stop at impact.
        Reaction{"HitSlowCutsAtDetection", PresetReactionTest::Make<AP_HitSlowPreset>(),
                 {E::Shoot, E::TargetDetected}, true, 1, 0.1f, 0.05f, true, false, Spot::InFrontOfTarget},
        Reaction{"HitSlowNearlyStopsAtImpactAfterADetection", PresetReactionTest::Make<AP_HitSlowPreset>(),
                 {E::Shoot, E::TargetDetected, E::TargetHited}, true, 1.2f, 0.01f, 0.034f, true, false,
                 Spot::InFrontOfTarget},
        Reaction{"HitSlowCutsBesideTheBulletOnAnUndetectedImpact", PresetReactionTest::Make<AP_HitSlowPreset>(),
                 {E::Shoot, E::TargetHited}, true, 1.2f, 0.01f, 0.034f, true, false, Spot::BesideBullet},
        // Slow-hit: a long slow motion from the detection.
        Reaction{"SlowHitSlowsForASecondAtDetection", PresetReactionTest::Make<AP_SlowHitPreset>(),
                 {E::Shoot, E::TargetDetected}, true, 1, 0.1f, 1, true, false, Spot::InFrontOfTarget},
        Reaction{"SlowHitDipsAgainAtImpactAfterADetection", PresetReactionTest::Make<AP_SlowHitPreset>(),
                 {E::Shoot, E::TargetDetected, E::TargetHited}, true, 1, 0.1f, 0.05f, true, false,
                 Spot::InFrontOfTarget},
        Reaction{"SlowHitCutsBesideTheBulletOnAnUndetectedImpact", PresetReactionTest::Make<AP_SlowHitPreset>(),
                 {E::Shoot, E::TargetHited}, true, 1.5f, 0.01f, 0.05f, true, false, Spot::BesideBullet}),
    [](const ::testing::TestParamInfo<Reaction>& info) { return info.param.name; });

// All three presets share one camera and run in turn, so each also starts from the state the one
// before it handed back. No impact is reported before the bullet is destroyed, and that is what
// makes it a miss; after an impact the follow preset keeps the view.
TEST_F(KillCameraTest, AMissedDetectedTargetHandsTheViewBackAtOnce) {
  for (auto* preset : std::vector<AS_ActionPreset*>{AddPreset<AP_BulletFollowPreset>(), AddPreset<AP_HitSlowPreset>(),
                                                     AddPreset<AP_SlowHitPreset>()}) {
    preset->Shoot(bullet);
    preset->FirstDetected(target(), bullet, zone);
    preset->TargetDetected(target(), bullet, zone);
    ASSERT_TRUE(cam->InAction);
    preset->OnBulletDestroy();  // the bullet struck the ground instead
    EXPECT_FALSE(cam->InAction);
    EXPECT_FALSE(cam->Detected);
    EXPECT_EQ(cam->ObjectTarget.get(), nullptr);
    EXPECT_EQ(cam->ObjectFollowing.get(), nullptr);
    EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1);
    EXPECT_TRUE(eye->enabled());
    EXPECT_FALSE(killCamera->enabled());
    // It was off before the takeover, so handing back must not switch it on.
    EXPECT_FALSE(scope->enabled());
  }
}

TEST_F(KillCameraTest, APresetWithoutAKillCameraDoesNothing) {
  // Added directly, without the fixture's helper: Initialize is not called and no frame runs, so
  // the preset has no camera when the events arrive.
  auto* preset = world().CreateObject("Loose")->AddComponent<AP_BulletFollowPreset>();
  preset->Shoot(bullet);
  preset->FirstDetected(target(), bullet, zone);
  preset->TargetDetected(target(), bullet, zone);
  preset->TargetHited(target(), bullet, zone);
  preset->OnBulletDestroy();
  // The scene does contain a kill camera, and it must stay untouched by a preset that is not
  // connected to it.
  EXPECT_FALSE(cam->InAction);
  EXPECT_FALSE(cam->Detected);
  EXPECT_FALSE(cam->HitTarget);
  EXPECT_TRUE(eye->enabled());
}

// The terrain is flat at height 0, so the expected heights can be read directly from the inputs.
TEST_F(KillCameraTest, CameraSpotsAreLiftedAboveTheGround) {
  auto* preset = AddPreset<AP_FastHit>();
  ExpectNear(preset->TerrainFloor({3, -2, 4}), {3, 1, 4}, "below the ground: one unit above it");
  // Only points under the ground are moved. A point at 0.5 stays there, although a lifted point
  // ends up higher, at 1.
  ExpectNear(preset->TerrainFloor({3, 0.5f, 4}), {3, 0.5f, 4}, "above the ground, however little: unchanged");
  ExpectNear(preset->TerrainFloor({3, 30, 4}), {3, 30, 4}, "above the ground: unchanged");
  ExpectNear(preset->PositionOnTerrain({3, 50, 4}).point, {3, 0, 4}, "the ground under a point");

  // With the terrain off, the probe for a point at height 2 starts at 102, meets nothing and
  // returns its own start as the ground. Since 2 is below 102, the point is raised to 102 + 1 =
  // 103.
  ground->SetActive(false);  // a scene without terrain
  ExpectNear(preset->PositionOnTerrain({3, 50, 4}).point, {3, 50, 4}, "no ground: the point itself");
  // The probe starts 100 units up, so without ground it is its own floor.
  ExpectNear(preset->TerrainFloor({3, 2, 4}), {3, 103, 4}, "no ground: lifted past the probe");
}

// ---- time scale ----

TEST_F(KillCameraTest, TimeScaleEasesTowardTheRequestAndBack) {
  const float step = AS_ActionCamera::initialFixedTimeStep;
  EXPECT_FLOAT_EQ(step, 0.02f) << "read from the physics step when the camera started";
  // Asks for a scale of 0.01 lasting 0.5 s of game time, so in real time it lasts far longer.
  cam->Slowmotion(0.01f, 0.5f);
  Frames(1);
  const float first = Time::timeScale();
  EXPECT_LT(first, 1);
  EXPECT_GT(first, 0.5f) << "approached gradually, not jumped to";
  // Scaling the physics step along with time keeps the number of steps per frame about the same,
  // so motion stays smooth when slowed.
  EXPECT_NEAR(Time::fixedDeltaTime(), step * first, 1e-6) << "physics step follows the time scale";
  Frames(300);  // five real seconds: about 0.41 s of game time, still inside the request
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 0.01f);
  EXPECT_LT(Time::timeScale(), 0.03f);
  EXPECT_GT(Time::timeScale(), 0.01f);
  // About 0.41 s has been used, so another 0.1 s passes the 0.5 s limit. It is counted in game
  // time because at this scale it takes hundreds of frames.
  GameSeconds(0.1f);
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1) << "the slow motion ran out";
  // When the request ends only the target returns to 1; the scale itself still has to ease back
  // over further frames.
  Frames(300);
  EXPECT_NEAR(Time::timeScale(), 1, 1e-3);
  EXPECT_NEAR(Time::fixedDeltaTime(), step, 1e-5);
}

// A request's duration runs from the moment it is made, not from when the scale arrives, so a
// short one gives a dip instead of a near stop.
TEST_F(KillCameraTest, AShortRequestRunsOutBeforeItsScaleIsReached) {
  cam->Slowmotion(0.01f, 0.034f);  // an impact's near stop: three frames at normal speed
  Frames(4);
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1);
  EXPECT_GT(Time::timeScale(), 0.4f);
}

TEST_F(KillCameraTest, AnEasingStepThatWouldLeaveTheRangeIsSkipped) {
  const struct {
    float target, expected;
  } cases[] = {{0.01f, 1}, {200, 1}};  // each step would overshoot below 0 or above 100
  for (const auto& c : cases) {
    // Reset for each case, so that both start from normal speed.
    Time::SetTimeScale(1);
    // A very high speed makes a single frame's step larger than the whole allowed range.
    cam->TimeChangeSpeed = 1000;
    // The long duration keeps the request alive, so an expiry cannot be the reason the scale is
    // still 1.
    cam->Slowmotion(c.target, 100);
    Frames(1);
    // The step is dropped, not clamped: clamping would leave 0 or 100 here.
    EXPECT_FLOAT_EQ(Time::timeScale(), c.expected) << "target " << c.target;
  }
}

// ---- taking over the screen ----

TEST_F(KillCameraTest, ATakeoverShowsOnlyTheKillCameraUntilItsTimeRunsOut) {
  cam->ActionBullet(0.5f);
  EXPECT_TRUE(cam->InAction);
  // Set while the earlier on and off states of the cameras are being held for the return.
  EXPECT_TRUE(cam->cameraTemp);
  EXPECT_TRUE(killCamera->enabled());
  EXPECT_FALSE(eye->enabled());
  eye->SetEnabled(true);  // something else switches the eye back on
  Frames(1);
  EXPECT_FALSE(eye->enabled()) << "kept off while the takeover lasts";
  EXPECT_TRUE(killCamera->enabled());
  EXPECT_EQ(Camera::main(), killCamera);
  // Together with the frame above this passes the 0.5 s requested. Time runs at normal speed,
  // since a takeover by itself requests no slow motion.
  GameSeconds(0.55f);
  EXPECT_FALSE(cam->InAction);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(scope->enabled()) << "a camera that was off stays off";
  EXPECT_FALSE(killCamera->enabled()) << "the kill camera was off before";
  EXPECT_EQ(Camera::main(), eye);
}

// The second request runs from 0.6 s to 1.6 s. The checks fall at about 1.2 s, after the first
// would have ended, and at about 1.7 s, after the second has.
TEST_F(KillCameraTest, ASecondShotExtendsTheTakeoverAndRestoresTheViewOfBeforeTheFirst) {
  cam->ActionBullet(1);
  GameSeconds(0.6f);
  ASSERT_TRUE(cam->InAction);
  // The camera states must not be saved again here: at this moment the eye is off and the kill
  // camera on, and restoring that would leave the player stuck in the kill view.
  cam->ActionBullet(1);  // the second shot, while the kill camera is showing
  GameSeconds(0.6f);
  EXPECT_TRUE(cam->InAction) << "1.2 s after the first shot, 0.6 s after the second";
  GameSeconds(0.5f);
  EXPECT_FALSE(cam->InAction);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(killCamera->enabled());
  EXPECT_FALSE(scope->enabled());
}

TEST_F(KillCameraTest, RestoringSkipsWhenTheSceneCamerasChanged) {
  cam->ActionBullet(5);
  // This raises the number of cameras from three to four after the states were saved.
  world().CreateObject("NewCam")->AddComponent<Camera>()->SetEnabled(false);
  // The takeover still ends and the saved states are dropped; only the switching back of cameras
  // is left out.
  cam->ClearTarget();
  EXPECT_FALSE(cam->InAction);
  EXPECT_FALSE(cam->cameraTemp);
  EXPECT_FALSE(eye->enabled()) << "states are not paired with a different set of cameras";
}

// The bullet's component is off, so it hangs still at (0, 1.5, 20) and the point to reach is fixed
// at (0, 1.6, 19).
TEST_F(KillCameraTest, WhileFollowingTheCameraClosesOnTheBulletAndTurnsToTheTarget) {
  cam->ObjectFollowing = &bullet->gameObject();
  cam->ObjectTarget = deer;
  // Starts well away from its resting value of (0, 0.1, 0), so that the easing has something to
  // do.
  cam->PositionOffset = {2, 2, 0};
  cam->PositionFollowOffset = {0, 0, -1};
  cam->ActionBullet(5);
  // One second of the five requested, so the takeover is still running when the checks are made.
  Frames(60);
  const Vector3 followPoint = bullet->transform().position() + Vector3(0, 0.1f, -1);
  EXPECT_LT(glm::length(cam->transform().position() - followPoint), 0.05f);
  ExpectNear(cam->PositionOffset, {0, 0.1f, 0}, "the offset eases back");
  ExpectNear(cam->PositionLookAt, deer->transform().position(), "looks at the target");
  const Vector3 toDeer = glm::normalize(deer->transform().position() - cam->transform().position());
  // A dot product above 0.999 means the view direction is within about 2.6 degrees of the deer.
  EXPECT_GT(glm::dot(cam->transform().forward(), toDeer), 0.999f);
}

TEST_F(KillCameraTest, AnIdleCameraStaysPut) {
  // Something to follow is set, but no takeover is requested. Having an object to follow must not
  // be enough to move the camera.
  cam->ObjectFollowing = &bullet->gameObject();
  const Vector3 start = cam->transform().position();
  Frames(30);
  ExpectNear(cam->transform().position(), start, "no takeover, no motion");
}

// ---- framing the struck part ----

TEST_F(KillCameraTest, TheCameraLooksAtTheMiddleOfTheStruckPartNotAtWhereItsObjectStands) {
  // An animal's body zone sits on the animal's root, at its feet; its box is around the body.
  auto* box = target()->AddComponent<BoxCollider>();
  box->center = {0, 0.8f, 0};
  box->size = {0.5f, 0.6f, 1.2f};
  cam->ObjectTarget = target();
  cam->ActionBullet(5);
  Frames(2);
  ExpectNear(cam->PositionLookAt, target()->transform().position() + Vector3(0, 0.8f, 0), "the box's centre");
  const Vector3 toMiddle = glm::normalize(cam->PositionLookAt - cam->transform().position());
  EXPECT_GT(glm::dot(cam->transform().forward(), toMiddle), 0.999f);
}

struct Framing {
  std::string name;
  Vector3 partSize;   // the struck zone's box
  Vector3 partTurn;   // the zone's own turn on the animal, degrees
  float distance;     // how far in front of the struck point the camera stands
};

void PrintTo(const Framing& f, std::ostream* os) { *os << f.name; }

class FramingTest : public KillCameraTest, public ::testing::WithParamInterface<Framing> {};

TEST_P(FramingTest, TheCutStandsInFrontOfTheAnimalAtADistanceThatFitsThePart) {
  const Framing& f = GetParam();
  killCamera->fieldOfView = 40;  // as the hunts' kill camera
  target()->transform().localRotation = Euler(f.partTurn);
  target()->AddComponent<BoxCollider>()->size = f.partSize;
  auto* preset = AddPreset<AP_FastHit>();
  preset->TargetHited(target(), bullet, zone);
  ASSERT_TRUE(cam->InAction);
  // The deer faces the shooter, along -Z; "in front" is the deer's facing, whatever the part's.
  const Vector3 struck = target()->transform().position() + zone->PositionFocusOffset;
  ExpectNear(cam->transform().position(), struck + Vector3(0, 0, -f.distance), "in front of the struck point");
  const Vector3 toMiddle = glm::normalize(target()->transform().position() - cam->transform().position());
  EXPECT_GT(glm::dot(cam->transform().forward(), toMiddle), 0.999f) << "looks at the part's middle";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, FramingTest,
    ::testing::Values(
        // A bear's or a stag's body fills the picture from the farthest spot.
        Framing{"ABigBodyFromFiveUnits", {4, 4, 1}, {0, 0, 0}, 5},
        // A stag's head, 0.396 along its half diagonal, fills 40 % of a 40-degree picture from
        // 0.396 / (0.4 tan 20°); nodding, it is no smaller.
        Framing{"AHeadFromCloser", {0.35f, 0.38f, 0.6f}, {0, 0, 0}, 2.7192f},
        Framing{"ANoddingHeadStillFromInFrontOfTheAnimal", {0.35f, 0.38f, 0.6f}, {50, 0, 0}, 2.7192f},
        // No nearer than one and a half units, however small the part.
        Framing{"ATinyPartFromTheNearestSpot", {0.1f, 0.1f, 0.1f}, {0, 0, 0}, 1.5f}),
    [](const ::testing::TestParamInfo<Framing>& info) { return info.param.name; });

// ---- the goggles ----

// The player's eye and the kill camera each carry the night-vision effect, as in a hunt.
class GogglesTest : public KillCameraTest {
 public:
  void SetUp() override {
    KillCameraTest::SetUp();
    killCamera->fieldOfView = 40;
    eyeGoggles = eye->gameObject().AddComponent<NightVision>();
    eyeGoggles->SetEnabled(false);
    camGoggles = cam->gameObject().AddComponent<NightVision>();
    camGoggles->SetEnabled(false);
    Frames(1);
  }
  // The kill camera's own picture goes through the effect.
  bool KillCameraShowsGoggles() const {
    for (const PostEffect& effect : killCamera->effects)
      if (effect.enabled) return true;
    return false;
  }
  NightVision* eyeGoggles = nullptr;
  NightVision* camGoggles = nullptr;
};

TEST_F(GogglesTest, TheTakeoverShowsTheNightAsThePlayerSawIt) {
  for (bool on : {true, false}) {
    eyeGoggles->SetEnabled(on);
    Frames(1);
    cam->ActionBullet(0.5f);
    EXPECT_EQ(camGoggles->enabled(), on) << "goggles " << on;
    EXPECT_EQ(KillCameraShowsGoggles(), on) << "in the takeover's first picture, goggles " << on;
    Frames(2);
    EXPECT_EQ(KillCameraShowsGoggles(), on) << "goggles " << on;
    GameSeconds(0.6f);
    ASSERT_FALSE(cam->InAction);
    EXPECT_FALSE(camGoggles->enabled()) << "handed back, goggles " << on;
    EXPECT_FALSE(KillCameraShowsGoggles());
    EXPECT_EQ(eyeGoggles->enabled(), on) << "the player's own goggles are untouched";
  }
}

TEST_F(GogglesTest, GogglesPutOnOrOffDuringTheTakeoverShowThroughTheKillCamera) {
  cam->ActionBullet(2);
  ASSERT_FALSE(camGoggles->enabled());
  eyeGoggles->SetEnabled(true);  // the goggles' button, pressed while the kill camera shows
  Frames(1);
  EXPECT_TRUE(camGoggles->enabled());
  EXPECT_TRUE(KillCameraShowsGoggles());
  eyeGoggles->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(camGoggles->enabled());
  EXPECT_FALSE(KillCameraShowsGoggles());
}

// ---- with real bullets ----

// A live bullet fired from the eye along +Z, as the rifle launches its copies.
class LiveShotTest : public KillCameraTest {
 public:
  // The base scene must exist first, since it creates the zone. The box is centred on (0, 1, 60)
  // and spans heights from -1 to 3, so a shot at 1.5 along +Z has room to drop and still strike
  // it.
  void SetUp() override {
    KillCameraTest::SetUp();
    zone->gameObject().AddComponent<BoxCollider>()->size = {4, 4, 1};
  }
  // The bullet component is added last, once the tag, collider, body, mesh and position are in
  // place, because it launches itself when it starts. The launch happens in the next frame, not in
  // this call.
  AS_Bullet* Fire() {
    GameObject* shot = world().CreateObject("Shot");
    shot->SetTag("Bullet");
    shot->AddComponent<SphereCollider>()->radius = 0.05f;
    shot->AddComponent<Rigidbody>()->SetMass(0.1f);
    shot->AddComponent<MeshRenderer>()->mesh = Primitives::Sphere();
    shot->transform().localPosition = {0, 1.5f, 0};
    return shot->AddComponent<AS_Bullet>();
  }
  // Runs frames until the deer's body zone is struck; false if it never is.
  bool UntilStruck() {
    // The zone's own flag ends the loop as soon as it is struck; the limit of 2000 frames keeps a
    // missed shot from running forever.
    for (int i = 0; i < 2000 && !zone->bodyshoot; ++i) Frames(1);
    return zone->bodyshoot;
  }
};

TEST_F(LiveShotTest, WithoutPresetsABulletFliesWithoutACameraReaction) {
  Fire();
  // The hit has to register even with no preset to react to it; otherwise the checks below would
  // pass for a bullet that never arrived.
  ASSERT_TRUE(UntilStruck());
  EXPECT_FALSE(cam->InAction);
  EXPECT_FALSE(cam->Detected);
  EXPECT_FALSE(cam->HitTarget);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(LiveShotTest, TheCameraRidesTheBulletToTheTargetAndHandsTheViewBack) {
  // Index 0 is the preset added next, so the choice does not depend on a random draw.
  cam->PresetIndex = 0;
  AddPreset<AP_BulletFollowPreset>();
  AS_Bullet* shot = Fire();
  Frames(1);  // the launch: the long ray finds the deer
  EXPECT_TRUE(cam->InAction);
  EXPECT_TRUE(cam->Detected);
  EXPECT_EQ(cam->ObjectFollowing.get(), &shot->gameObject());
  EXPECT_TRUE(killCamera->enabled());
  EXPECT_FALSE(eye->enabled());
  // The first real impact ends the ride, and the checks that follow describe the state the impact
  // leaves behind.
  ASSERT_TRUE(UntilStruck());
  EXPECT_TRUE(cam->HitTarget);
  EXPECT_EQ(cam->ObjectTarget.get(), target());
  EXPECT_EQ(cam->ObjectTargetRoot.get(), deer);
  EXPECT_EQ(cam->ObjectFollowing.get(), nullptr) << "stops riding at impact";
  // The camera began at z -100 and the bullet at 0, so a z above 30 is only reached by travelling
  // with the shot.
  EXPECT_GT(cam->transform().position().z, 30) << "rode along with the bullet";
  // Longer than the 2 s this preset requests at detection, its longest takeover, so the view must
  // be back whichever request came last.
  GameSeconds(2.1f);
  EXPECT_FALSE(cam->InAction);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(killCamera->enabled());
  // The view returns before the time scale has finished easing, so more frames are needed before
  // it is compared with 1.
  Frames(300);
  EXPECT_NEAR(Time::timeScale(), 1, 1e-3);
}

TEST_F(LiveShotTest, ABulletThatFoundTheTargetButStrikesCoverReturnsTheViewAtOnce) {
  cam->PresetIndex = 0;
  AddPreset<AP_BulletFollowPreset>();
  GameObject* cover = world().CreateObject("Rock");
  // The rock stands between the shooter at z 0 and the deer at z 60, right in the line of fire.
  cover->transform().localPosition = {0, 1.5f, 40};
  cover->AddComponent<BoxCollider>()->size = {6, 6, 1};
  Fire();
  Frames(1);
  // The takeover begins although the rock is in the way, so the launch ray finds the deer beyond
  // it.
  ASSERT_TRUE(cam->InAction);
  // Stops as soon as the view is handed back, so the clock read below shows when that happened.
  for (int i = 0; i < 2000 && cam->InAction; ++i) Frames(1);
  EXPECT_FALSE(zone->bodyshoot);
  EXPECT_FALSE(cam->InAction);
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1);
  // The takeover requested at launch lasts 1 s, so an earlier time shows that it was cut short.
  EXPECT_LT(Time::time(), 1) << "returned when the bullet struck the rock, not when the takeover ran out";
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(killCamera->enabled());
}

// ---- a shot that misses ----

struct Miss {
  std::string name;
  std::function<AS_ActionPreset*(KillCameraTest&)> make;
};

void PrintTo(const Miss& m, std::ostream* os) { *os << m.name; }

class MissedShotTest : public LiveShotTest, public ::testing::WithParamInterface<Miss> {
 public:
  template <class P> static std::function<AS_ActionPreset*(KillCameraTest&)> Make() {
    return [](KillCameraTest& t) -> AS_ActionPreset* { return t.AddPreset<P>(); };
  }
  // Fires with the preset under test and runs frames until the kill camera has taken over.
  Ref<GameObject> FireUntilShown() {
    cam->PresetIndex = 0;
    GetParam().make(*this);
    Ref<GameObject> shot(&Fire()->gameObject());
    for (int i = 0; i < 600 && !cam->InAction; ++i) Frames(1);
    return shot;
  }
};

TEST_P(MissedShotTest, TheViewComesBackOnceTheBulletIsPastTheTarget) {
  Ref<GameObject> shot = FireUntilShown();
  ASSERT_TRUE(cam->InAction);
  ASSERT_TRUE(cam->Detected);
  deer->transform().localPosition = {8, 0, 60};  // the deer leaps aside as the bullet comes
  const float takeoverEnd = cam->timeTemp + cam->TimeDuration;
  for (int i = 0; i < 3000 && cam->InAction; ++i) Frames(1);
  EXPECT_FALSE(zone->bodyshoot);
  EXPECT_FALSE(cam->InAction);
  EXPECT_LT(Time::time(), takeoverEnd) << "ended at the miss, not when the takeover ran out";
  ASSERT_TRUE(shot) << "the bullet was still flying";
  // The zone's far side is half a unit beyond the deer's middle, plus a unit of slack.
  EXPECT_GT(shot->transform().position().z, 61.5f);
  EXPECT_LT(shot->transform().position().z, 64) << "and came back as soon as it was past";
  // Handed back as at the takeover's end.
  EXPECT_FALSE(cam->Detected);
  EXPECT_EQ(cam->ObjectTarget.get(), nullptr);
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(scope->enabled());
  EXPECT_FALSE(killCamera->enabled());
  Frames(300);
  EXPECT_NEAR(Time::timeScale(), 1, 1e-3);
}

TEST_P(MissedShotTest, TheViewComesBackWhenTheBulletIsGoneWithoutAHit) {
  Ref<GameObject> shot = FireUntilShown();
  ASSERT_TRUE(cam->InAction);
  world().Destroy(shot.get());  // a bullet catcher took it, or its lifetime ran out
  Frames(2);
  EXPECT_FALSE(cam->InAction);
  EXPECT_TRUE(eye->enabled());
  EXPECT_FALSE(killCamera->enabled());
  EXPECT_FLOAT_EQ(cam->timeScaleTarget, 1);
}

TEST_P(MissedShotTest, AStruckTargetKeepsItsTakeoverAfterTheBulletIsGone) {
  Ref<GameObject> shot = FireUntilShown();
  ASSERT_TRUE(UntilStruck());
  Frames(2);
  ASSERT_FALSE(shot) << "a bullet that strikes a zone is removed";
  EXPECT_TRUE(cam->InAction);
  const float takeoverEnd = cam->timeTemp + cam->TimeDuration;
  for (int i = 0; i < 3000 && cam->InAction; ++i) Frames(1);
  EXPECT_GE(Time::time(), takeoverEnd) << "held for its whole duration";
}

INSTANTIATE_TEST_SUITE_P(
    Presets, MissedShotTest,
    ::testing::Values(Miss{"RidingAlong", MissedShotTest::Make<AP_BulletFollowPreset>()},
                      Miss{"CutAtDetection", MissedShotTest::Make<AP_HitSlowPreset>()},
                      Miss{"SlowFromDetection", MissedShotTest::Make<AP_SlowHitPreset>()}),
    [](const ::testing::TestParamInfo<Miss>& info) { return info.param.name; });

// ---- developer key ----

TEST_F(KillCameraTest, TheFKeyCyclesThroughThePresetsThenRandom) {
  // This component reads the key and changes the kill camera's index; the test never sets the
  // index itself.
  world().CreateObject("Dev")->AddComponent<HowTo>();
  AddPreset<AP_BulletFollowPreset>();
  AddPreset<AP_FastHit>();
  AddPreset<AP_SlowHitPreset>();
  Frames(3);
  EXPECT_EQ(cam->PresetIndex, -1) << "no key, no change";
  // The index goes up by one per press. After the last of the three presets it becomes -1, the
  // random choice, and the next press starts again at 0.
  for (int expected : {0, 1, 2, -1, 0}) {
    engine->input().KeyDown(KeyCode::F);
    // One frame per press, so that each press has to move the index by exactly one step.
    Frames(1);
    EXPECT_EQ(cam->PresetIndex, expected);
  }
}

}  // namespace
