// The bullet and the hit zones: the hit ray and what it passes through, the launch and running
// detections with their kill-camera calls, the ballistics of each rifle, homing, a long shot
// that lands frames later, the shared body-hit name, practice targets and the bullet catchers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "content/Sounds.h"
#include "content/Targets.h"
#include "platform/Platform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Effects.h"
#include "platform/render/Rendering.h"
#include "platform/store/SettingsStore.h"
#include "player/AS_ActionCamera.h"
#include "player/AS_Bullet.h"
#include "player/ActionPreset.h"
#include "player/BulletHit.h"
#include "player/Bulletdestroy.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "player/Hit_Normal.h"
#include "player/HitMarker.h"
#include "player/ImpactSurface.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

// A preset that only writes down what the bullet told it.
class RecordingPreset : public AS_ActionPreset {
 public:
  std::vector<std::string> calls;  // "Shoot", "FirstDetected:<target>", …
  void Initialize() override { calls.push_back("Initialize"); }
  void Shoot(AS_Bullet*) override { calls.push_back("Shoot"); }
  // The target's name is joined on after the colon with no space, so a test can ask about one
  // target among several, as in Count("FirstDetected:Boar").
  void FirstDetected(GameObject* target, AS_Bullet*, AS_BulletHiter*) override {
    calls.push_back("FirstDetected:" + target->name);
  }
  void TargetDetected(GameObject* target, AS_Bullet*, AS_BulletHiter*) override {
    calls.push_back("TargetDetected:" + target->name);
  }
  void TargetHited(GameObject* target, AS_Bullet*, AS_BulletHiter*) override {
    calls.push_back("TargetHited:" + target->name);
  }
  void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }
  // Matches whole entries: "TargetHited" without a target name counts nothing, and a call about
  // another target is not mixed in.
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

// Runs an engine on an empty scene, so a test meets only the objects it makes itself. Time moves
// only through Frames, one fixed step at a time, which lets the tests work out distances and
// speeds by hand.
class BulletTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60;
  static constexpr float kBulletMass = 0.1f;  // 1500 over one 1/60 s step: 250 units a second

  void SetUp() override {
    store = SettingsStore::OpenInMemory();
    log::Clear();
    Random::Seed(3);
    BuildList scenes;
    scenes.Add("Range", [](World&) {});
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    // The test's store is in use before the engine starts and before a bullet is launched, because
    // the launch looks up the rifle number in the preferences.
    Prefs::Use(store.get());
    engine->Start();
    // The expected speeds are worked out as force times kStep, and flight times are counted in
    // frames. Both hold only while one frame carries exactly one physics step of that length.
    Time::SetFixedDeltaTime(kStep);  // one physics step a frame
    // The name is static and outlives the engine, so without this a hit in an earlier test could
    // satisfy a check in a later one.
    Hit_Body::name.clear();
  }
  void TearDown() override {
    engine.reset();
  }

  World& world() { return engine->world(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kStep);
  }

  // The position is the box's centre and the size its full extent, so the face a shot meets lies
  // half the depth nearer. A box at z = 9 that is 0.5 deep is struck at 8.75.
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size) {
    GameObject* o = world().CreateObject(name);
    o->transform().localPosition = position;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  template <class Zone>
  Zone* ZoneBox(const std::string& name, Vector3 position, Vector3 size = {2, 2, 0.5f}) {
    return Box(name, position, size)->AddComponent<Zone>();
  }

  // An inactive template made as the scenes make theirs: tag, collider, body, renderer.
  GameObject* BulletTemplate() {
    GameObject* t = world().CreateObject("Bullet");
    t->SetTag("Bullet");
    t->AddComponent<SphereCollider>()->radius = 0.05f;
    t->AddComponent<Rigidbody>()->SetMass(kBulletMass);
    t->AddComponent<MeshRenderer>()->mesh = Primitives::Sphere();
    t->AddComponent<AS_Bullet>();
    // Left inactive, the template never flies itself; Fire switches on the copies. The settings a
    // test changes on the template before firing are carried into each copy.
    t->SetActive(false);
    return t;
  }
  // Launches a copy as the rifle does; its launch runs in the next frame's updates.
  AS_Bullet* Fire(GameObject* bulletTemplate, Vector3 from, Quaternion aim = Quaternion(1, 0, 0, 0)) {
    GameObject* copy = Instantiate(*bulletTemplate);
    // The pose is set while the copy is still inactive, so the launch starts its ray from the
    // muzzle position and along the aim, not from the template's place.
    copy->transform().SetPosition(from);
    copy->transform().SetRotation(aim);
    copy->SetActive(true);
    // This plain pointer does not survive the bullet. A test that expects the bullet to be
    // destroyed keeps a Ref to its object instead and never reads through the pointer afterwards.
    return copy->GetComponent<AS_Bullet>();
  }
  AS_Bullet* FireForward(Vector3 from = {0, 10, 0}) { return Fire(BulletTemplate(), from); }

  RecordingPreset* KillCameraWithRecorder() {
    GameObject* camera = world().CreateObject("ActionCamera");
    auto* killCamera = camera->AddComponent<AS_ActionCamera>();
    auto* preset = world().CreateObject("Preset")->AddComponent<RecordingPreset>();
    // With the recorder as the sole entry and the index at 0, what the bullet reports to the kill
    // camera ends up in the returned preset's list.
    killCamera->ActionPresets = {preset};
    killCamera->PresetIndex = 0;
    return preset;
  }

  // The cast is unchecked and relies on the test engine using the recording audio.
  const RecordingAudio& audio() { return static_cast<const RecordingAudio&>(engine->audio()); }
  bool Played(const std::string& clip) {
    for (const auto& p : audio().played())
      if (p.clip == clip) return true;
    return false;
  }

  std::unique_ptr<SettingsStore> store;
  std::unique_ptr<Engine> engine;
};

// Compares objects by address and not by name, since tests give several objects the same name.
bool InList(const AS_Bullet& bullet, const GameObject* object) {
  for (const auto& seen : bullet.objectHittedList)
    if (seen.get() == object) return true;
  return false;
}

// ---- the hit ray ----

TEST_F(BulletTest, PlayerAndOwnTagArePassedThroughWithoutEffect) {
  // Not destroyed on hit, so the bullet survives the wall behind and can be looked at.
  GameObject* bulletTemplate = BulletTemplate();
  bulletTemplate->GetComponent<AS_Bullet>()->DestroyWhenHit = false;
  GameObject* player = Box("Player", {0, 10, 3}, {2, 2, 0.5f});
  player->SetTag("Player");
  GameObject* otherBullet = Box("OtherBullet", {0, 10, 6}, {2, 2, 0.5f});
  otherBullet->SetTag("Bullet");
  GameObject* wall = Box("Wall", {0, 10, 9}, {2, 2, 0.5f});
  AS_Bullet* bullet = Fire(bulletTemplate, {0, 10, 0});
  // At normal speed the first ray is 20 units long, so one frame is enough to meet all three
  // boxes; the farthest face is at 8.75.
  Frames(1);
  EXPECT_FALSE(InList(*bullet, player));
  EXPECT_FALSE(InList(*bullet, otherBullet));
  EXPECT_TRUE(InList(*bullet, wall));
  EXPECT_EQ(bullet->objectHittedList.size(), 1u);
}

TEST_F(BulletTest, AStruckZoneRecordsWhereItWasHit) {
  auto* zone = ZoneBox<Hit_Head>("Head", {0, 10, 9});
  FireForward();
  Frames(1);
  EXPECT_TRUE(zone->headshoot);
  // The offset is the struck point minus the zone's position: 8.75 - 9 = -0.25.
  EXPECT_NEAR(zone->PositionFocusOffset.z, -0.25f, 1e-3f) << "the struck face, relative to the zone";
}

TEST_F(BulletTest, EachObjectIsProcessedOnceByABulletButAgainByAnother) {
  // Not destroyed on hit and no zone: the bullet keeps flying through the wall.
  GameObject* bulletTemplate = BulletTemplate();
  bulletTemplate->GetComponent<AS_Bullet>()->DestroyWhenHit = false;
  GameObject* wall = Box("Wall", {0, 10, 5}, {4, 4, 0.5f});
  AS_Bullet* first = Fire(bulletTemplate, {0, 10, 0});
  Frames(1);
  ASSERT_EQ(first->objectHittedList.size(), 1u);
  EXPECT_FALSE(first->hited) << "a plain collider does not finish a bullet that is not destroyed on hit";
  // Casts the ray again by hand. The wall is already in the bullet's list, so the call reports no
  // hit and the list does not grow.
  EXPECT_FALSE(first->RayShoot(false)) << "already processed";
  EXPECT_EQ(first->objectHittedList.size(), 1u);

  // The list belongs to the bullet, so a second copy starts with an empty one and strikes the same
  // wall afresh.
  AS_Bullet* second = Fire(bulletTemplate, {0, 10, 0});
  Frames(1);
  EXPECT_TRUE(InList(*second, wall));
}

TEST_F(BulletTest, TerrainFinishesABulletThatIsNotDestroyedOnHit) {
  GameObject* effect = world().CreateObject("Dust");
  // Copies of the effect keep its name, so the search below finds them by "Dust" and has to leave
  // out this template.
  effect->SetActive(false);
  GameObject* bulletTemplate = BulletTemplate();
  auto* settings = bulletTemplate->GetComponent<AS_Bullet>();
  settings->DestroyWhenHit = false;
  settings->ParticleHit = effect;
  GameObject* shrub = Box("Shrub", {0, 6, 0}, {2, 0.5f, 2});
  GameObject* ground = Box("Ground", {0, -0.5f, 0}, {50, 1, 50});
  // The Terrain component is what sets the ground apart from the shrub: with DestroyWhenHit off, a
  // plain collider lets the bullet through while terrain still ends it.
  ground->AddComponent<Terrain>();
  // Straight down from 10 units up: the shrub, then the ground, within the first ray.
  Ref<GameObject> bullet = &Fire(bulletTemplate, {0, 10, 0}, Euler({90, 0, 0}))->gameObject();
  Frames(1);
  EXPECT_FALSE(bullet) << "the ground finished it in the launch frame";
  std::vector<GameObject*> dust;
  for (const auto& o : world().objects())
    if (o->name == "Dust" && o.get() != effect) dust.push_back(o.get());
  ASSERT_EQ(dust.size(), 2u) << "one effect on the shrub it passed through, one on the ground";
  // The order of the copies in the world is not relied on. A height of 3 separates the two, as the
  // shrub's top is at 6.25 and the ground's at 0.
  GameObject* onShrub = dust[0]->transform().position().y > 3 ? dust[0] : dust[1];
  GameObject* onGround = onShrub == dust[0] ? dust[1] : dust[0];
  EXPECT_NEAR(onShrub->transform().position().y, 6.25f, 1e-3f);
  // The two effects are turned differently: on the shrub forward follows the shot, straight down,
  // while on the ground it follows the surface's normal, straight up.
  EXPECT_NEAR(onShrub->transform().forward().y, -1, 1e-3f) << "carries on with the shot";
  EXPECT_NEAR(onGround->transform().position().y, 0, 1e-3f);
  EXPECT_NEAR(onGround->transform().forward().y, 1, 1e-3f) << "stands out of the ground";
  EXPECT_TRUE(onGround->activeSelf());
  (void)shrub;
  (void)ground;
}

TEST_F(BulletTest, AZoneWithinTheFirstRayIsStruckInTheLaunchFrameWithoutATargetHitCall) {
  RecordingPreset* preset = KillCameraWithRecorder();
  auto* zone = ZoneBox<Hit_Body>("Deer", {0, 10, 12});
  // A Ref tests false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> bullet = &FireForward()->gameObject();
  Frames(1);
  EXPECT_TRUE(zone->bodyshoot);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(preset->Count("Shoot"), 1);
  EXPECT_EQ(preset->Count("TargetHited:Deer"), 0) << "struck at launch: the camera only hears of the end";
  EXPECT_EQ(preset->Count("FirstDetected:Deer"), 0) << "the launch detection is skipped after a hit";
  EXPECT_EQ(preset->Count("OnBulletDestroy"), 1);
}

TEST_F(BulletTest, InSlowMotionTheHitRayShrinksWithTheTimeScale) {
  // The ray is 20 units at full speed; the zone's face lies 11.75 units ahead.
  const struct {
    float timeScale;
    bool struckAtLaunch;
  } cases[] = {{1, true}, {0.7f, true}, {0.5f, false}, {0.1f, false}};
  // The ray is 20 times the time scale: 14 units at 0.7 still reaches the face at 11.75, while 10
  // units at 0.5 and 2 units at 0.1 fall short, so those bullets have to fly closer first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    Time::SetTimeScale(c.timeScale);
    auto* zone = ZoneBox<Hit_Body>("Deer", {0, 10, 12});
    FireForward();
    Frames(1);
    EXPECT_EQ(zone->bodyshoot, c.struckAtLaunch);
    // The limit of 600 frames only keeps a miss from looping for ever. At a scale of 0.1 the
    // bullet covers about 25 units per second of frame time, so it needs well under a second.
    for (int frame = 0; frame < 600 && !zone->bodyshoot; ++frame) Frames(1);
    EXPECT_TRUE(zone->bodyshoot) << "a slowed bullet still gets there";
    Time::SetTimeScale(1);
    // The zone has to be gone before the next case, or that case's bullet would meet two zones in
    // the same place. The frame after it lets the destruction take effect.
    Destroy(&zone->gameObject());
    Frames(1);
  }
}

// The head's face is at 7.75 and the body's at 8.5, both within the first ray, so a hit on the
// nearer zone must not keep the ray from the one behind it.
TEST_F(BulletTest, HeadAndBodyOnOneRayAreBothStruckInTheSameFrame) {
  auto* head = ZoneBox<Hit_Head>("Stag", {0, 10, 8}, {1, 1, 0.5f});
  auto* body = ZoneBox<Hit_Body>("Stag", {0, 10, 9}, {2, 2, 1});
  head->Sounds = {sounds::HitHead};
  body->Sounds = {sounds::HitBody};
  FireForward();
  Frames(1);
  EXPECT_TRUE(head->headshoot);
  EXPECT_EQ(head->headname, "Stag");
  EXPECT_TRUE(body->bodyshoot);
  EXPECT_EQ(body->bodyname, "Stag");
  EXPECT_EQ(Hit_Body::name, "Stag");
  Frames(1);  // the hit sounds start on their first frame
  EXPECT_TRUE(Played("hit_head"));
  EXPECT_TRUE(Played("hit_body"));
  EXPECT_NE(world().FindAny("SoundHit"), nullptr);
}

TEST_F(BulletTest, ALongShotLandsInALaterFrame) {
  // The box spans y from -10 to 20, which leaves room for the bullet to drop on the way, since its
  // body is under gravity.
  auto* zone = ZoneBox<Hit_Body>("FarDeer", {0, 5, 300}, {20, 30, 2});
  Ref<GameObject> bullet = &FireForward()->gameObject();
  int frames = 0;
  while (!zone->bodyshoot && frames < 180) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(zone->bodyshoot);
  EXPECT_GT(frames, 30) << "the bullet has to fly there";
  // At 250 units a second the 299 units to the zone's face take about 1.2 seconds, some 72 frames,
  // so the two bounds leave a wide margin on either side.
  EXPECT_LT(frames, 120);
  EXPECT_EQ(Hit_Body::name, "FarDeer");
  Frames(1);
  EXPECT_FALSE(bullet) << "a zone hit removes the bullet";
}

TEST_F(BulletTest, AFastBulletCannotStepOverAThinZoneBetweenTwoRays) {
  // A bullet that flies 25 units a physics step, more than its 20-unit hit ray: the best
  // rifle's is nearly that fast. Thin zones (a head side-on) stand where one step's flight
  // would carry it past the end of the previous ray, and one in reach of the first.
  for (const float distance : {5.0f, 22.0f, 24.5f, 47.0f, 70.0f}) {
    SCOPED_TRACE(distance);
    auto* zone = ZoneBox<Hit_Head>("Head", {0, 10, distance}, {1, 1, 0.3f});
    GameObject* fast = BulletTemplate();
    // Solves for the mass that gives the wanted speed: 25 units a step is 1500 units a second, and
    // a force of 1500 over one step is an impulse of 25, so the mass is 25 / 1500, about 0.0167.
    fast->GetComponent<Rigidbody>()->SetMass(1500 * kStep / (25 / kStep));
    fast->GetComponent<SphereCollider>()->isTrigger = true;  // as the rifles' bullet: nothing stops its body
    Fire(fast, {0, 10, 0});
    // With rays 20 long and steps of 25, zones at 22 and 24.5 lie between the first ray's end and
    // the next ray's start, and 47 lies in the following gap, from 45 to 50.
    for (int i = 0; i < 30 && !zone->headshoot; ++i) Frames(1);
    EXPECT_TRUE(zone->headshoot);
    // Takes away the zone, the template and any bullet still flying, so the next distance starts
    // on an empty range.
    for (const auto& o : world().objects()) Destroy(o.get());
    Frames(1);
  }
}

TEST_F(BulletTest, LaunchAndRunningDetectionsTellThePresetAndAimTheBullet) {
  RecordingPreset* preset = KillCameraWithRecorder();
  // Both zones are far beyond the 20-unit hit ray but within the launch ray, so they are detected
  // in the launch frame without being struck. Their height of 40 keeps the dropping bullet on
  // target.
  auto* near = ZoneBox<Hit_Normal>("Boar", {0, 10, 100}, {4, 40, 1});
  auto* far = ZoneBox<Hit_Normal>("Bear", {0, 10, 160}, {4, 40, 1});
  AS_Bullet* bullet = FireForward();
  Frames(1);
  EXPECT_EQ(bullet->targetcount, 2);
  EXPECT_EQ(preset->Count("FirstDetected:Boar"), 1);
  EXPECT_EQ(preset->Count("FirstDetected:Bear"), 1);
  ASSERT_TRUE(bullet->targetLookat);
  EXPECT_NEAR(near->PositionFocusOffset.z, -0.5f, 1e-3f);
  EXPECT_NEAR(far->PositionFocusOffset.z, -0.5f, 1e-3f);
  // The running ray (40 units) reaches the boar after about a quarter second.
  int frames = 0;
  // The boar's face is at 99.5, so the 40-unit ray reaches it after 59.5 units of flight, about
  // 0.24 seconds or 15 frames.
  while (preset->Count("TargetDetected:Boar") == 0 && frames < 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(preset->Count("TargetDetected:Boar"), 1);
  EXPECT_TRUE(bullet->cameraLook);
  Frames(30);
  EXPECT_EQ(preset->Count("TargetDetected:Boar"), 1) << "once per bullet";
  // The remaining 40 units take about 10 of the 30 frames. This strike comes after the launch
  // frame, so unlike a hit at launch it is reported as TargetHited; the bullet ends there and
  // never reaches the bear.
  EXPECT_EQ(preset->Count("TargetHited:Boar"), 1);
  EXPECT_EQ(preset->Count("TargetHited:Bear"), 0);
  EXPECT_EQ(preset->Count("OnBulletDestroy"), 1);
}

TEST_F(BulletTest, AStruckBodyIsPushedAlongTheShot) {
  GameObject* crate = Box("Crate", {0, 10, 8}, {1, 1, 1});
  auto* body = crate->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  FireForward();
  // The first frame strikes the crate, and the force becomes velocity in a physics step, so a
  // second frame is run before the speed is read: 3000 / 60 = 50 units a second.
  Frames(2);
  // HitForce 3000 over one step on 1 kg.
  EXPECT_NEAR(body->velocity().z, 3000 * kStep, 1.0f);
}

TEST_F(BulletTest, TheKillCameraStopsRidingABulletThatFoundNoTargetAtLaunch) {
  struct Case {
    bool zoneAhead;
    bool stillFollowing;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.zoneAhead ? "zone ahead" : "nothing ahead");
    RecordingPreset* preset = KillCameraWithRecorder();
    auto* killCamera = world().FindObjectOfType<AS_ActionCamera>();
    preset->ActionCam = killCamera;
    // At 900 units the zone is within the launch ray but far out of reach in two frames of flight,
    // so what differs between the cases is the detection alone, not a hit.
    if (c.zoneAhead) ZoneBox<Hit_Normal>("Far", {0, 10, 900}, {40, 40, 1});
    AS_Bullet* bullet = FireForward();
    Frames(1);
    // The recorder only writes calls down and never makes the camera follow anything, so the test
    // sets the bullet here. The next frame shows whether the bullet lets go of the camera.
    killCamera->ObjectFollowing = &bullet->gameObject();
    Frames(1);
    EXPECT_EQ(static_cast<bool>(killCamera->ObjectFollowing), c.stillFollowing);
    // The camera and preset go too, because FindObjectOfType in the next case must find the new
    // camera and not this one.
    for (const auto& o : world().objects()) Destroy(o.get());
    Frames(1);
  }
}

// ---- ballistics and flight ----

struct BallisticsCase {
  int storedGun;
  float forceShoot;
  int hitForce;
  float firstRaylength;
};

class BallisticsTest : public BulletTest, public ::testing::WithParamInterface<BallisticsCase> {};

TEST_P(BallisticsTest, RifleNumberSetsThePushAndTheLaunchRay) {
  const BallisticsCase& c = GetParam();
  // Stored before the shot, since the bullet takes its rifle's numbers at launch.
  Prefs::SetInt(keys::Gun, c.storedGun);
  GameObject* bulletTemplate = BulletTemplate();
  bulletTemplate->GetComponent<Rigidbody>()->SetUseGravity(false);
  AS_Bullet* bullet = Fire(bulletTemplate, {0, 10, 0});
  Frames(1);
  EXPECT_EQ(bullet->ForceShoot, c.forceShoot);
  EXPECT_EQ(bullet->HitForce, c.hitForce);
  EXPECT_EQ(bullet->FirstRaylength, c.firstRaylength);
  Frames(1);
  const Vector3 velocity = bullet->GetComponent<Rigidbody>()->velocity();
  // For rifle 1 this is 300 / 60 / 0.1 = 50 units a second. The tolerance is 1% of the force, here
  // 3, which is 6% of the speed.
  EXPECT_NEAR(velocity.z, c.forceShoot * kStep / kBulletMass, 0.01f * c.forceShoot) << "one step of force";
}

// Row 6 has the same push and launch ray as the template, so only its HitForce, 500 against 3000,
// shows that the row was applied.
INSTANTIATE_TEST_SUITE_P(Rifles, BallisticsTest,
                         ::testing::Values(BallisticsCase{1, 300, 200, 1000}, BallisticsCase{2, 400, 250, 1200},
                                           BallisticsCase{3, 500, 300, 1400}, BallisticsCase{4, 800, 350, 1500},
                                           BallisticsCase{5, 1200, 400, 1700}, BallisticsCase{6, 1500, 500, 2000},
                                           BallisticsCase{7, 2000, 650, 2500},
                                           // Numbers without a row keep the template's values.
                                           BallisticsCase{0, 1500, 3000, 2000}, BallisticsCase{8, 1500, 3000, 2000}));

TEST_F(BulletTest, HomingTurnsTheBulletTowardItsTargetAtTheSameSpeed) {
  GameObject* bulletTemplate = BulletTemplate();
  bulletTemplate->GetComponent<AS_Bullet>()->TargetLocked = true;
  bulletTemplate->GetComponent<Rigidbody>()->SetUseGravity(false);
  // The mark has no collider, so no ray can find or strike it; the bullet knows of it only through
  // targetLookat, set by hand below.
  GameObject* mark = world().CreateObject("Mark");
  mark->transform().localPosition = {100, 10, 100};
  AS_Bullet* bullet = Fire(bulletTemplate, {0, 10, 0});
  // Lets the bullet reach its launch speed first, so that the turn can be checked against a speed
  // measured before it had a target.
  Frames(2);
  const float speed = glm::length(bullet->GetComponent<Rigidbody>()->velocity());
  ASSERT_GT(speed, 100);
  bullet->targetLookat = mark;
  bullet->targetLookatOffset = {0, 0, 0};
  Frames(1);
  const Vector3 toMark = glm::normalize(mark->transform().position() - bullet->transform().position());
  EXPECT_GT(glm::dot(bullet->transform().forward(), toMark), 0.999f);
  const Vector3 velocity = bullet->GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(glm::length(velocity), speed, 0.01f * speed);
  EXPECT_GT(glm::dot(glm::normalize(velocity), toMark), 0.99f);
}

TEST_F(BulletTest, ABulletIsHiddenUntilClearOfTheEye) {
  GameObject* eye = world().CreateObject("Eye");
  eye->SetTag("MainCamera");
  eye->AddComponent<Camera>();
  eye->transform().localPosition = {0, 10, 0};
  AS_Bullet* bullet = FireForward({0, 10, 0.5f});
  Frames(1);
  auto* renderer = bullet->GetComponent<MeshRenderer>();
  EXPECT_FALSE(renderer->enabled()) << "hidden at launch, half a unit from the eye";
  // One step carries the bullet 250 / 60, about 4.17 units, to 4.67 from the eye, just short of 5.
  // The next step takes it to about 8.8.
  Frames(1);
  EXPECT_FALSE(renderer->enabled()) << "under 5 units after its first step";
  Frames(3);
  EXPECT_TRUE(renderer->enabled());
}

// ---- zones and targets ----

TEST_F(BulletTest, AStartingBodyZoneClearsTheSharedName) {
  // The fixture has already cleared the name, so stale values are planted here; otherwise the
  // checks would pass even if the starting zone did nothing.
  Hit_Body::name = "Wolf";
  auto* zone = ZoneBox<Hit_Body>("Wolf", {0, 0, 0});
  zone->bodyshoot = true;
  Frames(1);
  EXPECT_EQ(Hit_Body::name, "");
  EXPECT_FALSE(zone->bodyshoot);
  EXPECT_EQ(zone->RootObject.get(), &zone->gameObject()) << "a zone without a root is its own";
}

TEST_F(BulletTest, PracticeTargetZonesCarryTheCallersName) {
  GameObject* target = content::BuildPracticeTarget(world(), "Doe");
  target->transform().localPosition = {0, 0, 30};
  // The zones start in this frame, before the shot. A starting body zone clears the shared name,
  // so a start after the hit would wipe the name checked below.
  Frames(1);
  std::vector<AS_BulletHiter*> zones;
  for (Transform* child : target->transform().children())
    if (auto* zone = child->gameObject().GetComponent<AS_BulletHiter>()) {
      zones.push_back(zone);
      EXPECT_EQ(child->gameObject().name, "Doe");
      EXPECT_EQ(zone->RootObject.get(), target);
    }
  ASSERT_EQ(zones.size(), 2u);
  // A shot at the board's middle strikes the body.
  GameObject* bulletTemplate = BulletTemplate();
  // Without gravity the bullet stays at y = 1.9 over the 30 units to the board, so the height it
  // is fired from is the height it strikes.
  bulletTemplate->GetComponent<Rigidbody>()->SetUseGravity(false);
  Fire(bulletTemplate, {0, 1.9f, 0});
  Frames(30);
  EXPECT_EQ(Hit_Body::name, "Doe");
  EXPECT_TRUE(target->GetComponentInChildren<Hit_Body>()->bodyshoot);
  EXPECT_FALSE(target->GetComponentInChildren<Hit_Head>()->headshoot);
}

// ---- what the player is shown ----

TEST_F(BulletTest, AHeadAndABodyOnOneFramesRayShowOneMarkTheHeadsWithOneTick) {
  Prefs::SetInt(keys::FX, 1);
  GameObject* player = world().CreateObject("hitMarker");
  player->AddComponent<AudioSource>();
  auto* marker = player->AddComponent<HitMarker>();
  marker->headtick = sounds::MarkTickHead;
  marker->bodytick = sounds::MarkTickBody;
  // The ray meets the two in either order; each target stands on its own line of fire.
  const struct {
    const char* what;
    float headZ, bodyZ;
  } cases[] = {{"head nearer", 5, 8}, {"body nearer", 8, 5}};
  int shots = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each shot gets its own lane 10 units from the last, and the boxes are 2 wide, so what an
    // earlier case left behind stays out of the line of fire.
    const float x = 10.0f * static_cast<float>(shots++);
    Hit_Head* head = ZoneBox<Hit_Head>("deer", {x, 10, c.headZ});
    Hit_Body* body = ZoneBox<Hit_Body>("deer", {x, 10, c.bodyZ});
    Fire(BulletTemplate(), {x, 10, 0});
    Frames(2);
    ASSERT_TRUE(head->headshoot && body->bodyshoot);  // both struck in the one frame
    // The counters run on through both cases, so a total equal to the number of shots means one
    // mark for each shot, not one for each zone struck.
    EXPECT_EQ(engine->effects().marks(), shots);
    EXPECT_EQ(engine->effects().lastMark(), "head");
    EXPECT_EQ(engine->audio().timesStarted(sounds::MarkTickHead.name), shots);
    // Still zero after the second case, where the ray meets the body first, at 4.75, and the head
    // only at 7.75: the head wins whatever the order.
    EXPECT_EQ(engine->audio().timesStarted(sounds::MarkTickBody.name), 0);
  }
  EXPECT_EQ(engine->effects().bursts(), 0) << "a hit throws up no puff";
}

TEST_F(BulletTest, AMissThrowsUpWhatItStruckOnceWhereTheShotFirstStruck) {
  const struct {
    const char* what;
    const char* nearKind;  // the near box's surface, or none
    const char* expected;
  } cases[] = {{"a tree before the ground", "bark", "bark"}, {"snow", "snow", "snow"}, {"no surface said", nullptr, "dust"}};
  int shots = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const float x = 10.0f * static_cast<float>(shots++);
    GameObject* nearBox = Box("near", {x, 10, 6}, {2, 2, 0.5f});
    // A null kind leaves the box without an ImpactSurface, and the burst then falls back to
    // "dust".
    if (c.nearKind) nearBox->AddComponent<ImpactSurface>()->kind = c.nearKind;
    Box("far", {x, 10, 12}, {2, 2, 0.5f})->AddComponent<ImpactSurface>()->kind = "stone";
    Fire(BulletTemplate(), {x, 10, 0});
    Frames(2);
    // The "stone" box stands behind the near one on the same ray. If it threw up a burst as well,
    // the count would run ahead of the shots or the last burst would be "stone".
    EXPECT_EQ(engine->effects().bursts(), shots);
    EXPECT_EQ(engine->effects().lastBurst(), c.expected);
    EXPECT_NEAR(engine->effects().lastBurstPoint().z, 5.75f, 0.05f);
  }
  EXPECT_EQ(engine->effects().marks(), 0);
}

TEST_F(BulletTest, AShotIntoWaterSplashesWhereItCrossedTheSurface) {
  Box("ground", {0, 0, 0}, {200, 1, 200})->AddComponent<ImpactSurface>()->kind = "dust";
  GameObject* water = world().CreateObject("Water");
  water->transform().localPosition = {0, 3, 20};
  water->transform().localScale = {2, 1, 2};  // 20 across: from z = 10 to 30
  // The water has a mesh but no collider, so the ray goes through to the ground, and the splash
  // point has to come from where the shot crosses the surface.
  water->AddComponent<MeshRenderer>()->mesh = Primitives::Plane();
  auto* surface = water->AddComponent<ImpactSurface>();
  surface->kind = "splash";
  surface->water = true;
  // Down one in two from 5 above the ground's top: it crosses y = 3 five units on and strikes
  // the ground ten units on. Short of the water the ground throws up its dust.
  Fire(BulletTemplate(), {0, 5.5f, -4}, LookRotation(Vector3(0, -1, 2)));
  // This shot crosses y = 3 at z = 1 and strikes the ground at z = 6, both short of the water's
  // edge at z = 10.
  Frames(3);
  ASSERT_EQ(engine->effects().bursts(), 1);
  EXPECT_EQ(engine->effects().lastBurst(), "dust") << "the ground in front of the water";
  // Into the water: under it the ground is struck at z = 17, and the splash rises at z = 12.
  Fire(BulletTemplate(), {0, 5.5f, 7}, LookRotation(Vector3(0, -1, 2)));
  Frames(3);
  // The count rises by one only: the splash takes the place of the dust from the ground under the
  // water.
  ASSERT_EQ(engine->effects().bursts(), 2);
  EXPECT_EQ(engine->effects().lastBurst(), "splash");
  const Vector3 at = engine->effects().lastBurstPoint();
  EXPECT_NEAR(at.y, 3, 1e-3f);
  EXPECT_NEAR(at.z, 12, 0.05f);
}

// ---- bullet catchers ----

template <class Catcher>
class CatcherTest : public BulletTest {};
using Catchers = ::testing::Types<BulletHit, Bulletdestroy>;
// Runs the test below once for each catcher type, so both are held to the same behaviour.
TYPED_TEST_SUITE(CatcherTest, Catchers);

TYPED_TEST(CatcherTest, RemovesATouchingBulletAndNothingElse) {
  // The base class depends on the type parameter, so inherited members need this-> and the member
  // template call needs the template keyword to compile.
  this->Box("Catcher", {0, 0, 0}, {10, 1, 10})->template AddComponent<TypeParam>();
  auto ball = [this](const std::string& tag, float x) {
    GameObject* o = this->world().CreateObject(tag + "Ball");
    o->SetTag(tag);
    o->transform().localPosition = {x, 2, 0};
    o->AddComponent<SphereCollider>()->radius = 0.2f;
    o->AddComponent<Rigidbody>();
    return Ref<GameObject>(o);
  };
  // The two balls differ only in tag and side, and neither carries an AS_Bullet, so the tag is
  // what the catcher goes by. Four units apart, they do not touch each other.
  Ref<GameObject> bullet = ball("Bullet", -2);
  Ref<GameObject> stone = ball("Untagged", 2);
  // 90 frames are 1.5 seconds, time for both balls to fall the 1.3 units from their undersides to
  // the catcher's top at 0.5.
  this->Frames(90);
  EXPECT_FALSE(bullet);
  EXPECT_TRUE(stone);
}

}  // namespace
