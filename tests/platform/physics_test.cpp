// The physics world: falling and resting bodies, forces, kinematic bodies, ray casts and layer
// masks, terrain ground, contact reports, ball joints and the first-person capsule.

#include <gtest/gtest.h>

#include "support/EmptySceneTest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace {

// Counts the contacts its object is told about.
class ContactCounter : public Component {
 public:
  // The list is not emptied between checks, so its size is the number of contacts reported since
  // the component was added.
  std::vector<Contact> contacts;
  void OnContact(const Contact& contact) override { contacts.push_back(contact); }
};

// Tests build objects with the helpers and then advance the engine with Frames(n). At the fixed
// step set here n frames are n/60 s, so Frames(240) is four seconds. The log is cleared last in
// SetUp, so log::Count() starts from zero in each test.
class PhysicsTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // one physics step a frame
    log::Clear();
  }
  void TearDown() override {
    // Objects kept across loads go with the engine, and its physics world with them.
    world().DestroyAllButPersistent();
    // Objects marked to survive loads are still here after DestroyAllButPersistent and keep their
    // bodies, so the count is held to zero just when no object is left. It has to be read before
    // the base class tears down the engine.
    if (world().objects().empty()) {
      EXPECT_EQ(Physics::collisionObjectCount(), 0) << "every body leaves the world with its component";
    }
    EmptySceneTest::TearDown();
  }
  // The position is the box's centre and the size its full edge lengths: a box 1 high at y = 0 has
  // its top at 0.5. It gets no Rigidbody, so it stays static until a test adds one.
  GameObject* Box(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
    GameObject* o = world().CreateObject(name);
    o->layer = layer;
    o->transform().localPosition = position;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  GameObject* Floor() { return Box("floor", {0, 0, 0}, {40, 1, 40}); }  // top at y = 0.5
  GameObject* Ball(Vector3 position, float radius = 0.5f, float mass = 1) {
    GameObject* o = world().CreateObject("ball");
    o->transform().localPosition = position;
    o->AddComponent<SphereCollider>()->radius = radius;
    o->AddComponent<Rigidbody>()->SetMass(mass);
    return o;
  }
};

// ---- bodies ----

TEST_F(PhysicsTest, SphereFallsOntoFloorAndRestsThere) {
  Floor();
  GameObject* ball = Ball({0, 5, 0});
  Frames(1);
  EXPECT_LT(ball->transform().position().y, 5.0f) << "the step's pose is written back to the transform";
  Frames(30);
  const float fallen = ball->transform().position().y;
  // 31 steps of free fall, each adding g·dt to the speed before moving: g·dt²·n(n+1)/2.
  const float dt = 1.0f / 60;
  // With 31 steps the sum is 496, so the drop is 496 · 9.81 / 3600 = 1.352 m and the ball is at
  // about 3.648. The plain formula g·t²/2 would give 1.309 m, far outside the tolerance.
  EXPECT_NEAR(fallen, 5 - 9.81f * dt * dt * 31 * 32 / 2, 1e-3f);
  Frames(240);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f) << "resting on the floor's top";
  EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsTest, OneStepCoversExactlyTheSecondsItIsGiven) {
  // The kill camera's slow motion shortens the engine's step; the world must not substep it.
  auto* body = Ball({0, 50, 0})->GetComponent<Rigidbody>();
  // One step is longer than the fixed 1/60 s and one is shorter. Cutting time into fixed pieces
  // would round the first and could skip the second altogether. In one piece they give -4.905 and
  // -0.039 m/s, each from a speed reset to zero.
  for (float seconds : {0.5f, 0.004f}) {
    SCOPED_TRACE(seconds);
    body->SetVelocity({0, 0, 0});
    StepPhysics(seconds);
    EXPECT_NEAR(body->velocity().y, -9.81f * seconds, 1e-4f);
  }
}

TEST_F(PhysicsTest, EachForceModeGivesItsVelocityChangeInOneStep) {
  struct Case {
    ForceMode mode;
    float amount;  // along +X, on a 2 kg body, for a 1/60 s step: each should add 1 m/s
  };
  // Worked through for 2 kg and 1/60 s: a force of 120 gives 120 / 2 / 60 = 1, an acceleration of
  // 60 gives 60 / 60 = 1, and an impulse of 2 gives 2 / 2 = 1. A velocity change ignores both mass
  // and time.
  const Case cases[] = {{ForceMode::Force, 120}, {ForceMode::Acceleration, 60}, {ForceMode::Impulse, 2},
                        {ForceMode::VelocityChange, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject* ball = Ball({0, 50, 0}, 0.5f, 2);
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->AddForce({c.amount, 0, 0}, c.mode);
    Frames(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.0f, 1e-4f) << "no gravity";
    Frames(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-3f) << "a force lasts one step only";
    Destroy(ball);
  }
}

TEST_F(PhysicsTest, ForceAtAnOffsetPointAlsoTurnsTheBody) {
  GameObject* ball = Ball({0, 50, 0});
  auto* body = ball->GetComponent<Rigidbody>();
  body->SetUseGravity(false);
  // The point is given in world space, 1 m along +X from the centre. The impulse along +Z
  // therefore moves the ball at 1 m/s and also turns it about Y, by the cross product of offset
  // and impulse, {0, -1, 0}.
  body->AddForceAtPosition({0, 0, 1}, {1, 50, 0}, ForceMode::Impulse);
  Frames(1);
  EXPECT_NEAR(body->velocity().z, 1.0f, 1e-3f);
  EXPECT_GT(std::abs(body->angularVelocity().y), 0.1f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsTheRotationUnderTorque) {
  for (bool freeze : {true, false}) {
    SCOPED_TRACE(freeze);
    GameObject* ball = Ball({0, 50, 0});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(freeze);
    // The two pushes turn against each other: this torque is +5 about Y, and the impulse of 3 at a
    // 1 m offset gives -3. A net +2 is left, so changing one amount alone could cancel the spin
    // that the unfrozen case needs.
    body->AddTorque({0, 5, 0}, ForceMode::Impulse);
    body->AddForceAtPosition({0, 0, 3}, {1, 50, 0}, ForceMode::Impulse);
    Frames(20);
    // The angle is measured from the identity, which is the rotation the ball starts with. The
    // unfrozen run is the control: it proves that these pushes do turn a free ball.
    const float turned = glm::angle(ball->transform().rotation());
    if (freeze) EXPECT_NEAR(turned, 0.0f, 1e-4f);
    else EXPECT_GT(turned, 0.1f);
    EXPECT_EQ(glm::length(body->angularVelocity()) > 1, !freeze);
    Destroy(ball);
  }
}

TEST_F(PhysicsTest, BodyAddedAtRunTimeTurnsAStaticColliderIntoAFallingOne) {
  GameObject* bird = world().CreateObject("bird");
  bird->transform().localPosition = {0, 10, 0};
  bird->AddComponent<SphereCollider>()->radius = 0.3f;
  Frames(10);
  EXPECT_FLOAT_EQ(bird->transform().position().y, 10.0f) << "a collider alone is static";
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastDown({0, 20, 0}, hit));
  EXPECT_FALSE(hit.rigidbody);

  auto* body = bird->AddComponent<Rigidbody>();  // the bird is hit
  // Thirty steps from rest drop the bird 465 · 9.81 / 3600 = 1.27 m, to about 8.73, which clears
  // the bound of 9.
  Frames(30);
  EXPECT_LT(bird->transform().position().y, 9.0f);
  ASSERT_TRUE(Physics::RaycastDown({0, 20, 0}, hit));
  EXPECT_EQ(hit.rigidbody.get(), body);
  EXPECT_EQ(hit.gameObject(), bird);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndRaysFindItThere) {
  GameObject* platform = Box("platform", {0, 0, 0}, {2, 0.5f, 2});
  auto* body = platform->AddComponent<Rigidbody>();
  body->SetKinematic(true);
  Frames(5);
  EXPECT_EQ(platform->transform().position(), Vector3(0, 0, 0)) << "gravity does not move a kinematic body";

  // For a kinematic body the transform leads and the body follows at the next step, the reverse of
  // a falling body, whose pose is written back to the transform.
  platform->transform().localPosition = {10, 0, 0};
  Frames(1);
  EXPECT_EQ(platform->transform().position(), Vector3(10, 0, 0));
  RaycastHit hit;
  EXPECT_FALSE(Physics::RaycastDown({0, 5, 0}, hit)) << "no longer at the old place";
  ASSERT_TRUE(Physics::RaycastDown({10, 5, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.25f, 1e-3f);
  EXPECT_EQ(hit.rigidbody.get(), body);

  body->SetKinematic(false);  // switched back, it falls
  // Twenty steps from rest drop it 210 · 9.81 / 3600 = 0.572 m, just past the 0.5 checked below,
  // so fewer frames would not be enough.
  Frames(20);
  EXPECT_LT(platform->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, MovingKinematicBodyPushesABallAlongWithoutLaunchingIt) {
  Floor();
  // The pusher's front face starts at x = -2.5 and the ball's near side at -0.5, so they meet
  // after about one second at 2 m/s. The other second of the loop is the pushing, and the face
  // ends at x = 1.5.
  GameObject* pusher = Box("pusher", {-3, 1, 0}, {1, 1, 2});
  pusher->AddComponent<Rigidbody>()->SetKinematic(true);
  GameObject* ball = Ball({0, 1, 0});
  Frames(30);  // the ball settles on the floor
  for (int i = 0; i < 120; ++i) {
    pusher->transform().localPosition.x += 2.0f / 60;  // 2 m/s towards the ball
    Frames(1);
    const Vector3 at = ball->transform().position();
    ASSERT_LT(at.y, 1.3f) << "frame " << i << ": not thrown up";
    // The ball's centre has to stay ahead of the pusher's front face, which is 0.5 from the
    // pusher's centre; 0.1 is allowed for overlap.
    ASSERT_GT(at.x, pusher->transform().position().x + 0.5f - 0.1f) << "frame " << i << ": not passed through";
  }
  EXPECT_GT(ball->transform().position().x, 1.0f) << "pushed along";
  EXPECT_LT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 6.0f) << "at about the pusher's speed";
  EXPECT_FLOAT_EQ(pusher->transform().position().y, 1.0f);
}

TEST_F(PhysicsTest, MovedStaticColliderIsFoundAtItsNewPlaceAfterTheStep) {
  GameObject* rock = Box("rock", {0, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  // No frame has run yet, so a cast has to find a collider that was only just made. A later move
  // of the transform is looked for only after a step.
  ASSERT_TRUE(Physics::RaycastDown({0, 5, 0}, hit));
  rock->transform().localPosition = {5, 0, 0};
  Frames(1);
  EXPECT_FALSE(Physics::RaycastDown({0, 5, 0}, hit));
  EXPECT_TRUE(Physics::RaycastDown({5, 5, 0}, hit));
}

// A collider is posed from its whole chain of parents: moving, turning or scaling any of them,
// or hanging it under another, moves it at the next step, however long it stood still before.
TEST_F(PhysicsTest, ColliderUnderParentsFollowsAChangeAnywhereUpItsChain) {
  GameObject* grandparent = world().CreateObject("grandparent");
  GameObject* parent = world().CreateObject("parent", &grandparent->transform());
  GameObject* rock = Box("rock", {0, 0, 0}, {1, 1, 1});
  rock->transform().SetParent(&parent->transform(), false);
  rock->transform().localPosition = {2, 0, 0};
  GameObject* elsewhere = world().CreateObject("elsewhere");
  elsewhere->transform().localPosition = {0, 0, 30};
  RaycastHit hit;
  // The changes add up, each starting from the state the last one left. Turning the parent by 90°
  // takes the rock's local {2, 0, 0} to {0, 0, -2}, hence {10, 0, -2}; doubling makes that -4. The
  // last change keeps the local position, so the rock lands 2 m beside elsewhere.
  const struct {
    const char* change;
    std::function<void()> apply;
    Vector3 now;  // where the rock stands after it
  } changes[] = {
      {"nothing yet", [] {}, {2, 0, 0}},
      {"the grandparent moves", [&] { grandparent->transform().localPosition = {10, 0, 0}; }, {12, 0, 0}},
      {"the parent turns", [&] { parent->transform().localRotation = Euler({0, 90, 0}); }, {10, 0, -2}},
      {"the grandparent doubles", [&] { grandparent->transform().localScale = {2, 2, 2}; }, {10, 0, -4}},
      {"the rock moves to another parent", [&] { rock->transform().SetParent(&elsewhere->transform(), false); }, {2, 0, 30}},
  };
  for (const auto& c : changes) {
    c.apply();
    Frames(3);  // standing still a few steps before the check
    EXPECT_TRUE(Physics::RaycastDown(c.now + Vector3(0, 5, 0), hit)) << c.change;
    EXPECT_EQ(hit.gameObject(), rock) << c.change;
  }
}

// Scenery marked static is posed once, when it joins the world, and left there.
TEST_F(PhysicsTest, StaticSceneryKeepsThePlaceItJoinedTheWorldAt) {
  GameObject* rock = Box("rock", {0, 0, 0}, {1, 1, 1});
  rock->isStatic = true;
  rock->transform().localPosition = {3, 0, 0};  // placed before the first step: it joins here
  Frames(1);
  // A collider that is not marked static would follow this move at the next step, so the mark is
  // what keeps the rock at x = 3.
  rock->transform().localPosition = {9, 0, 0};
  Frames(1);
  RaycastHit hit;
  EXPECT_TRUE(Physics::RaycastDown({3, 5, 0}, hit));
  EXPECT_FALSE(Physics::RaycastDown({9, 5, 0}, hit));
  // Switched off and on again, it joins the world anew where it now stands.
  rock->SetActive(false);
  Frames(1);
  rock->SetActive(true);
  Frames(1);
  EXPECT_TRUE(Physics::RaycastDown({9, 5, 0}, hit));
}

// ---- ray casts ----

TEST_F(PhysicsTest, NearestHitAndEveryHitAlongTheRay) {
  std::vector<GameObject*> boxes;
  // The boxes are made out of distance order, so boxes[1] is the nearest. A cast that gave back
  // the first box made instead of the closest would fail below.
  for (float z : {15.0f, 5.0f, 10.0f}) boxes.push_back(Box("box" + std::to_string(int(z)), {0, 0, z}, {1, 1, 1}));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, 100));  // a direction of any length
  // The near face of the box at z = 5 is at 4.5. The direction passed in is 2 long, so this also
  // shows that distance is in metres and not in multiples of the direction.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.point, Vector3(0, 0, 4.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(hit.normal, Vector3(0, 0, -1)), 0.0f, 1e-4f);
  EXPECT_EQ(hit.gameObject(), boxes[1]);
  EXPECT_FALSE(hit.rigidbody);

  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 3u);
  // The hits are sorted here so that the test does not depend on the order in which RaycastAll
  // returns them.
  std::sort(all.begin(), all.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  const float expected[] = {4.5f, 9.5f, 14.5f};
  GameObject* owners[] = {boxes[1], boxes[2], boxes[0]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(all[i].distance, expected[i], 1e-4f);
    EXPECT_EQ(all[i].gameObject(), owners[i]);
  }

  // The near faces are at 4.5, 9.5 and 14.5, so a ray of 12 reaches two of them.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 12).size(), 2u) << "the ray stops at maxDistance";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4)) << "short of the first box";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit)) << "no direction, no hit";
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit)) << "nothing behind";
}

TEST_F(PhysicsTest, LayerMaskPicksWhichLayersTheRayMeets) {
  // The rifle's mask, −738197525 as 32 bits: 0xD3FFFFEB, every layer but 2, 4, 26, 27 and 29.
  const std::uint32_t rifle = static_cast<std::uint32_t>(-738197525);
  ASSERT_EQ(rifle, 0xD3FFFFEBu);
  const int layers[] = {0, 2, 8, 9, 11, 25, 27};
  struct Case {
    std::uint32_t mask;
    std::vector<int> hitLayers;
  };
  const Case cases[] = {
      {rifle, {0, 8, 9, 11, 25}},
      {AllLayers, {0, 2, 8, 9, 11, 25, 27}},
      {0, {}},
      {1u << 8, {8}},
      {~(1u << 8), {0, 2, 9, 11, 25, 27}},
      {(1u << 27) | (1u << 2), {2, 27}},
  };
  // The boxes stand 3 m apart for each layer number and are 1 m wide, so a ray straight down at
  // layer · 3 can meet just that layer's box. The layers are listed in rising order, so hitLayers
  // can be compared with the expected list as it is.
  for (int layer : layers) Box("on" + std::to_string(layer), {float(layer) * 3, 0, 0}, {1, 1, 1}, layer);
  for (const Case& c : cases) {
    std::vector<int> hitLayers;
    for (int layer : layers) {
      RaycastHit hit;
      if (Physics::RaycastDown({float(layer) * 3, 10, 0}, hit, 100, c.mask)) hitLayers.push_back(hit.gameObject()->layer);
    }
    EXPECT_EQ(hitLayers, c.hitLayers) << "mask " << std::hex << c.mask;
  }
}

TEST_F(PhysicsTest, MaskedLayerInFrontDoesNotHideTheOneBehind) {
  Box("grass", {0, 0, 5}, {1, 1, 1}, 2);
  GameObject* deer = Box("deer", {0, 0, 10}, {1, 1, 1}, 8);
  RaycastHit hit;
  // The mask has to be applied while looking for the nearest hit. If it were applied to the
  // nearest hit afterwards, the grass at 4.5 would be picked, then refused, and the deer would be
  // missed.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1u << 2)));
  EXPECT_EQ(hit.gameObject(), deer);
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 2)).size(), 1u);
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  GameObject* target = Box("target", {0, 0, 0}, {1, 1, 1});
  auto* collider = target->GetComponent<BoxCollider>();
  RaycastHit hit;
  const Vector3 above{0, 10, 0};
  ASSERT_TRUE(Physics::RaycastDown(above, hit));

  // No frame runs between the switch and the cast, so disabling a collider, like deactivating its
  // object below, has to count at once. After Destroy the test lets one frame pass before it
  // looks.
  collider->SetEnabled(false);
  EXPECT_FALSE(Physics::RaycastDown(above, hit)) << "the collider is disabled";
  collider->SetEnabled(true);
  ASSERT_TRUE(Physics::RaycastDown(above, hit)) << "enabled again";
  EXPECT_EQ(hit.collider.get(), collider);

  target->SetActive(false);
  EXPECT_FALSE(Physics::RaycastDown(above, hit)) << "the object is inactive";
  target->SetActive(true);
  EXPECT_TRUE(Physics::RaycastDown(above, hit));

  Destroy(target);
  Frames(1);
  EXPECT_FALSE(Physics::RaycastDown(above, hit)) << "destroyed";
}

TEST_F(PhysicsTest, TriggersAreNotHitByRays) {
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 4, 4});
  // The zone's top is at y = 2 and the ground's at -4.5, so the ray has to pass right through the
  // zone to reach the ground.
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  GameObject* ground = Box("ground", {0, -5, 0}, {4, 1, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastDown({0, 10, 0}, hit));
  EXPECT_EQ(hit.gameObject(), ground);
}

TEST_F(PhysicsTest, RayNamesTheColliderOfABodyWithSeveralShapes) {
  GameObject* deer = world().CreateObject("deer");
  deer->transform().localPosition = {0, 5, 0};
  auto* body = deer->AddComponent<BoxCollider>();
  body->size = {2, 1, 1};
  auto* head = deer->AddComponent<SphereCollider>();
  // The centre is local: with the deer at y = 5 the head is at {1.5, 5.5, 0} and its top at 5.8.
  // The body box ends at x = 1, so the ray at 1.5 meets the head alone, although one Rigidbody
  // owns both shapes.
  head->center = {1.5f, 0.5f, 0};
  head->radius = 0.3f;
  auto* rigidbody = deer->AddComponent<Rigidbody>();
  rigidbody->SetKinematic(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastDown({1.5f, 10, 0}, hit));
  EXPECT_EQ(hit.collider.get(), head);
  EXPECT_NEAR(hit.point.y, 5.8f, 1e-3f);
  EXPECT_EQ(hit.rigidbody.get(), rigidbody);
  ASSERT_TRUE(Physics::RaycastDown({0, 10, 0}, hit));
  EXPECT_EQ(hit.collider.get(), body);
}

TEST_F(PhysicsTest, RayDownFromInsideABodyCanLeaveOutItsOwnColliders) {
  Floor();  // top at y = 0.5
  // A bird: a body of two shapes on its root, and a wing below it with a static collider of its own.
  GameObject* bird = world().CreateObject("bird");
  bird->transform().localPosition = {0, 10, 0};
  bird->AddComponent<SphereCollider>()->radius = 0.5f;
  bird->AddComponent<BoxCollider>()->center = {0, -0.6f, 0};
  auto* body = bird->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  GameObject* wing = world().CreateObject("wing", &bird->transform());
  wing->transform().localPosition = {0, -2, 0};
  wing->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
  // A second bird straight below is not the first bird's own.
  GameObject* other = Box("other bird", {0, 4, 0}, {1, 1, 1});

  // A distance of 0 means that it is not checked, because the ray starts inside the bird's own
  // sphere. The other bird's top is at 4.5, so 10 - 4.5 = 5.5. Leaving out an object takes in its
  // children, so the wing goes with the bird, but not its parent.
  const struct {
    const char* name;
    GameObject* skipped;
    GameObject* met;
    float distance;
  } cases[] = {
      {"nothing left out: its own sphere", nullptr, bird, 0},
      {"the bird and its wing left out: the bird below", bird, other, 5.5f},
      {"only the wing left out: the bird's own box", wing, bird, 0},
  };
  RaycastHit hit;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.skipped ? Physics::RaycastDown({0, 10, 0}, *c.skipped, hit) : Physics::RaycastDown({0, 10, 0}, hit));
    EXPECT_EQ(hit.gameObject(), c.met);
    if (c.distance > 0) {
      EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    }
  }
  // With the other bird gone the ground is found: its height above it, measured from inside.
  Destroy(other);
  Frames(1);
  // The ray starts at y = 10 and the floor's top is at 0.5, which makes 9.5. The wing still hangs
  // in between, so it has to be left out here as well.
  ASSERT_TRUE(Physics::RaycastDown(bird->transform().position(), *bird, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "floor");
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  // The layer mask still applies, and the length.
  EXPECT_FALSE(Physics::RaycastDown({0, 10, 0}, *bird, hit, 100, 1u << 5));
  // A ray of 9 m ends at y = 1, half a metre above the floor.
  EXPECT_FALSE(Physics::RaycastDown({0, 10, 0}, *bird, hit, 9));
}

TEST_F(PhysicsTest, ValuesSetAfterAddingTheColliderAreTheOnesUsed) {
  GameObject* o = world().CreateObject("late");
  auto* box = o->AddComponent<BoxCollider>();  // enabled at once, sized a line later
  box->size = {1, 6, 1};
  RaycastHit hit;
  ASSERT_TRUE(Physics::RaycastDown({0, 10, 0}, hit));
  // A box 6 high centred at y = 0 has its top at 3. If the shape were built inside AddComponent,
  // it would have the default size and not this one.
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
  box->size = {1, 2, 1};  // changed at run time: rebuilt at the next step
  Frames(1);
  ASSERT_TRUE(Physics::RaycastDown({0, 10, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

// ---- terrain ----

TEST_F(PhysicsTest, TerrainColliderSurfaceMatchesTheTerrainHeights) {
  GameObject* ground = world().CreateObject("ground");
  ground->transform().localPosition = {-20, 3, -10};
  auto* terrain = ground->AddComponent<Terrain>();
  // Five grid points a side make four cells, so 40 / 4 = 10 m each. The list below therefore has
  // to hold 5 · 5 = 25 heights.
  terrain->field.resolution = 5;
  terrain->field.size = 40;  // grid step 10
  terrain->field.heights = {0, 1, 2, 3, 4,  2, 5, 1, 0, 7,  9, 3, 3, 2, 1,  4, 4, 8, 0, 0,  1, 2, 6, 5, 3};
  ground->AddComponent<TerrainCollider>();

  // Grid points, points along grid lines (both straight lines there), corners and edges (the
  // far edges a hair inside, where a ray still meets the field).
  const Vector2 points[] = {{-20, -10}, {-10, 0}, {0, 10}, {10, 20}, {-15, 0}, {19.999f, 29.999f},
                            {0, 17.5f}, {13, 10}, {-20, 25}, {19.999f, -3}, {5, 29.999f}, {-2.5f, 20}};
  for (Vector2 p : points) {
    SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastDown({p.x, 100, p.y}, hit));
    // The hit is a world position, so SampleHeight has to take world x and z and include the 3 m
    // at which the ground object stands.
    EXPECT_NEAR(hit.point.y, terrain->SampleHeight(p.x, p.y), 1e-3f);
    EXPECT_EQ(hit.gameObject(), ground);
  }
}

TEST_F(PhysicsTest, TerrainColliderMatchesAPlanarSlopeEverywhere) {
  GameObject* ground = world().CreateObject("slope");
  ground->transform().localPosition = {0, -2, 0};
  auto* terrain = ground->AddComponent<Terrain>();
  terrain->field.resolution = 9;
  terrain->field.size = 16;
  // The heights form one plane, so each cell is flat. It makes no difference then how a cell is
  // split into triangles or blended, and points inside the cells can be compared too, with the
  // normal as well as the height.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) terrain->field.heights.push_back(0.5f * col + 0.25f * row);
  ground->AddComponent<TerrainCollider>();
  for (Vector2 p : {Vector2(0.3f, 0.7f), Vector2(7.7f, 3.1f), Vector2(15.9f, 15.9f), Vector2(11.1f, 4.4f)}) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastDown({p.x, 50, p.y}, hit));
    EXPECT_NEAR(hit.point.y, terrain->SampleHeight(p.x, p.y), 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, terrain->field.Normal(p.x, p.y)), 0.0f, 1e-3f);
  }
}

TEST_F(PhysicsTest, BodiesDroppedOnTheTerrainComeToRestOnIt) {
  // Level ground of large cells, as around the player's spot, and a bumpy one.
  const struct {
    const char* what;
    float bump;
  } grounds[] = {{"level", 0}, {"bumpy", 0.3f}};
  // The rod is the case for tunnelling: at 30 m/s it moves 0.5 m in a step of 1/60 s, ten times
  // its thickness of 0.05 m, so checking for overlap only at the end of each step could miss the
  // ground.
  const struct {
    const char* what;
    Vector3 size;
    float tilt, drop, speed;  // degrees about X, height above the ground, downward speed
  } bodies[] = {
      {"a cube", {0.5f, 0.5f, 0.5f}, 0, 2, 0},
      {"a plate landing flat", {0.6f, 0.04f, 0.7f}, 0, 1, 0},
      {"a thick slab landing flat", {0.6f, 0.2f, 0.7f}, 0, 0.6f, 0},
      {"a plate landing on an edge", {0.6f, 0.7f, 0.05f}, 30, 0.6f, 0},
      {"a thin rod thrown down", {0.05f, 0.05f, 0.6f}, 0, 3, 30},
  };
  for (const auto& g : grounds) {
    GameObject* ground = world().CreateObject("ground");
    ground->transform().localPosition = {-300, 2, -300};
    auto* terrain = ground->AddComponent<Terrain>();
    // The cells are 600 / 128 = 4.69 m wide, much larger than any of the bodies, so each of them
    // lands well within one or two triangles.
    terrain->field.resolution = 129;
    terrain->field.size = 600;
    // 129 is a multiple of 3, so each row repeats the same heights. With a bump of 0.3 they are 0,
    // 0.3 and 0.6, which makes long ridges and not scattered bumps.
    for (int i = 0; i < 129 * 129; ++i) terrain->field.heights.push_back(g.bump * static_cast<float>(i % 3));
    ground->AddComponent<TerrainCollider>();
    for (const auto& c : bodies) {
      SCOPED_TRACE(testing::Message() << c.what << " on " << g.what << " ground");
      const float floor = terrain->SampleHeight(3, 4);
      GameObject* body = world().CreateObject(c.what);
      body->transform().localPosition = {3, floor + c.drop, 4};
      body->transform().localRotation = Euler({c.tilt, 0, 0});
      body->AddComponent<BoxCollider>()->size = c.size;
      body->AddComponent<Rigidbody>()->SetVelocity({0, -c.speed, 0});
      Frames(180);
      EXPECT_GT(body->transform().position().y, floor - 0.05f) << "it stayed above the ground";
      EXPECT_LT(body->transform().position().y, floor + 0.5f) << "it came down";
      // The next body is dropped at the same point, so this one is destroyed and a frame run
      // first; otherwise the new body could land on the old one.
      Destroy(body);
      Frames(1);
    }
    Destroy(ground);
    Frames(1);
  }
}

TEST_F(PhysicsTest, TerrainColliderWithoutAFieldSaysSoAndBlocksNothing) {
  GameObject* ground = world().CreateObject("bare ground");
  ground->AddComponent<Terrain>();
  ground->AddComponent<TerrainCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::RaycastDown({1, 10, 1}, hit));
  ASSERT_GE(log::Count(), 1u);
  // The last line logged has to name the object in quotes, so that the terrain at fault can be
  // found in a scene; the rest of the wording is left open.
  EXPECT_NE(log::LineAt(log::Count() - 1)->find("'bare ground'"), std::string::npos);
}

// ---- contacts ----

TEST_F(PhysicsTest, ContactIsReportedOnceToBothObjectsWhenTheyBeginTouching) {
  GameObject* floor = Floor();
  auto* floorCounter = floor->AddComponent<ContactCounter>();
  GameObject* ball = Ball({0, 3, 0});
  auto* ballCounter = ball->AddComponent<ContactCounter>();
  Frames(240);  // falls, lands, settles
  // The ball goes on resting on the floor for many steps after it lands, so a count of one shows
  // that a contact is told when it begins and not at each step it lasts.
  ASSERT_EQ(ballCounter->contacts.size(), 1u);
  ASSERT_EQ(floorCounter->contacts.size(), 1u);
  const Contact& onBall = ballCounter->contacts[0];
  EXPECT_EQ(onBall.other, floor);
  EXPECT_EQ(floorCounter->contacts[0].other, ball);
  // Each side gets its own view of the one contact: other is the opposite object and the normal
  // points towards the receiver. That is why the floor's normal is the reverse of the ball's.
  EXPECT_NEAR(glm::distance(onBall.normal, kUp), 0.0f, 1e-2f) << "from the floor towards the ball";
  EXPECT_NEAR(glm::distance(floorCounter->contacts[0].normal, -kUp), 0.0f, 1e-2f);
  EXPECT_NEAR(onBall.point.y, 0.5f, 0.05f);
  // Landing after a 2 m fall: about 6.3 m/s.
  EXPECT_NEAR(onBall.relativeSpeed, std::sqrt(2 * 9.81f * 2.0f), 0.3f);

  // Going up at 6 m/s and coming back takes 2 · 6 / 9.81 = 1.22 s, so the 240 frames that follow
  // leave time to land and settle.
  ball->GetComponent<Rigidbody>()->AddForce({0, 6, 0}, ForceMode::VelocityChange);  // a hop
  Frames(240);
  EXPECT_EQ(ballCounter->contacts.size(), 2u) << "landing again is a new contact";
}

TEST_F(PhysicsTest, TriggerReportsABodyPassingThroughWithoutStoppingIt) {
  GameObject* zone = Box("zone", {0, 0, 0}, {4, 1, 4});
  zone->GetComponent<BoxCollider>()->isTrigger = true;
  auto* zoneCounter = zone->AddComponent<ContactCounter>();
  GameObject* ball = Ball({0, 3, 0});
  // After 90 steps a free fall covers about 11 m, which puts the ball near y = -8, well clear of
  // the zone, so the single contact counted covers the whole passage.
  Frames(90);
  EXPECT_LT(ball->transform().position().y, -3.0f) << "fell through";
  ASSERT_EQ(zoneCounter->contacts.size(), 1u);
  EXPECT_EQ(zoneCounter->contacts[0].other, ball);
}

// ---- joints ----

class JointTest : public PhysicsTest {
 protected:
  GameObject* Body(const std::string& name, Vector3 position, Vector3 size, bool kinematic = false) {
    GameObject* o = Box(name, position, size);
    o->AddComponent<Rigidbody>()->SetKinematic(kinematic);
    return o;
  }
  // The anchor and the connected body are set after the joint is added, so the joint has to take
  // them up later and not in AddComponent. Without a connected body, it pins the anchor to the
  // point in the world where it stands.
  BallJoint* Join(GameObject* object, Vector3 anchor, GameObject* to = nullptr) {
    auto* joint = object->AddComponent<BallJoint>();
    joint->anchor = anchor;
    if (to) joint->connectedBody = to->GetComponent<Rigidbody>();
    return joint;
  }
  // The fourth component of 1 makes the matrix apply the object's position as well as its rotation
  // and scale. LocalPoint is the exact reverse.
  static Vector3 WorldPoint(const GameObject* o, Vector3 local) {
    return Vector3(o->transform().localToWorldMatrix() * Vector4(local, 1));
  }
  static Vector3 LocalPoint(const GameObject* o, Vector3 world) {
    return Vector3(glm::inverse(o->transform().localToWorldMatrix()) * Vector4(world, 1));
  }
};

TEST_F(JointTest, BodyHungFromAWorldPinSwingsAboutThePin) {
  struct Case {
    const char* name;
    Vector3 scale;
    Vector3 size;
    Vector3 anchor;  // the rod's top, 1 m from its centre once scaled
    bool joined;
  };
  // The anchor is in the object's own space, so scale applies to it: in the second case 0.5 · 2 =
  // 1 m, the same length as in the first. If the joint ignored the scale, the pin would sit half a
  // metre off.
  const Case cases[] = {
      {"pinned at its top", {1, 1, 1}, {0.2f, 2, 0.2f}, {0, 1, 0}, true},
      {"pinned at its top, anchor scaled with the object", {1, 2, 1}, {0.2f, 1, 0.2f}, {0, 0.5f, 0}, true},
      {"no joint", {1, 1, 1}, {0.2f, 2, 0.2f}, {0, 1, 0}, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* rod = world().CreateObject(c.name);
    // x grows by 10 for each case, so the rods hang too far apart to touch each other.
    rod->transform().localPosition = {x += 10, 20, 0};
    rod->transform().localRotation = glm::angleAxis(glm::radians(60.0f), Vector3(0, 0, 1));  // let go askew
    rod->transform().localScale = c.scale;
    rod->AddComponent<BoxCollider>()->size = c.size;
    rod->AddComponent<Rigidbody>();
    BallJoint* joint = c.joined ? Join(rod, c.anchor) : nullptr;
    // The pin's place is read before the first frame, while the rod is still in the pose in which
    // it is joined. Later readings of the same local anchor are compared with it.
    const Vector3 pin = WorldPoint(rod, c.anchor), start = rod->transform().position();
    float swing = 0;
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      if (joint) {
        ASSERT_LT(glm::distance(WorldPoint(rod, c.anchor), pin), 0.03f) << "frame " << i;
      }
      swing = std::max(swing, glm::distance(rod->transform().position(), start));
    }
    if (joint) {
      EXPECT_TRUE(joint->isJoined());
      EXPECT_GT(swing, 0.5f) << "swings";
      EXPECT_NEAR(glm::distance(rod->transform().position(), pin), 1.0f, 0.03f);
    } else {
      // One second of steps drops a free rod by 1830 · 9.81 / 3600 = 4.99 m, so the control has to
      // be more than 4 m down.
      EXPECT_LT(rod->transform().position().y, start.y - 4) << "falls a second's worth";
    }
  }
}

TEST_F(JointTest, PushingOneJoinedBodyDragsTheOtherAboutTheSharedPivot) {
  GameObject* a = Body("a", {0, 10, 0}, {1, 1, 1});
  GameObject* b = Body("b", {1.2f, 10, 0}, {1, 1, 1});
  for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
  const Vector3 anchor{0.6f, 0, 0};  // the middle of the gap between them
  BallJoint* joint = Join(a, anchor, b);
  ASSERT_TRUE(joint->isJoined());
  // The pivot is written down in b's own space before the push, at 0.6 to the left of its centre.
  // If the joint holds, this point of b and the anchor on a stay together however the two move and
  // turn.
  const Vector3 pivotOnB = LocalPoint(b, WorldPoint(a, anchor));
  // A shove away from b, off a's centre, so the pair also turns.
  a->GetComponent<Rigidbody>()->AddForceAtPosition({-2, 0, 0}, {0, 10.5f, 0.5f}, ForceMode::Impulse);
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    ASSERT_LT(glm::distance(WorldPoint(a, anchor), WorldPoint(b, pivotOnB)), 0.03f) << "frame " << i;
  }
  EXPECT_LT(b->transform().position().x, 1.2f - 0.5f) << "b dragged along";
  EXPECT_GT(glm::angle(b->transform().rotation()), 0.1f) << "b swung about the pivot";
}

TEST_F(JointTest, BonesPlacedOneByOneAreJoinedInThePoseTheyEndIn) {
  // A ragdoll taking over a body's pose bone by bone, reading a body on the way.
  GameObject* a = Body("a", {0, 10, 0}, {1, 1, 1});
  GameObject* b = Body("b", {1.2f, 10, 0}, {1, 1, 1});
  for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
  Join(a, {0.6f, 0, 0}, b);
  a->transform().localPosition = {0, 20, 0};
  a->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});  // a read that builds the bodies now
  // When a's velocity was set just above, b was still 10 m below. A joint fixed at that moment
  // would take this gap as its shape and pull the bodies out of place, so the pivot has to be
  // taken again from where both stand at the step.
  b->transform().localPosition = {1.2f, 20, 0};
  Frames(30);
  EXPECT_NEAR(glm::distance(a->transform().position(), Vector3(0, 20, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::distance(b->transform().position(), Vector3(1.2f, 20, 0)), 0.0f, 0.01f) << "not pulled back";
}

TEST_F(JointTest, JoinedPairDoesNotCollideWithItself) {
  for (bool joined : {true, false}) {
    SCOPED_TRACE(joined ? "joined" : "not joined");
    const float z = joined ? 0.0f : 10.0f;
    GameObject* a = Body("a", {0, 10, z}, {1, 1, 1});
    // The cubes are 1 m wide and 0.5 m apart, so they overlap by half. The joined pair has to stay
    // exactly so, while the pair at z = 10, without a joint, is forced apart.
    GameObject* b = Body("b", {0.5f, 10, z}, {1, 1, 1});  // half inside each other
    for (GameObject* o : {a, b}) o->GetComponent<Rigidbody>()->SetUseGravity(false);
    if (joined) Join(a, {0.25f, 0, 0}, b);
    Frames(60);
    const float apart = glm::distance(a->transform().position(), b->transform().position());
    if (joined) {
      EXPECT_NEAR(apart, 0.5f, 0.01f);
      EXPECT_LT(glm::length(b->GetComponent<Rigidbody>()->velocity()), 0.01f);
    } else {
      EXPECT_GT(apart, 0.6f) << "the control: overlapping bodies push apart";
    }
  }
}

TEST_F(JointTest, JointLetsGoWhileABodyIsAwayAndJoinsAgainWhenItIsBack) {
  GameObject* hook = Body("hook", {0, 10, 0}, {0.5f, 0.5f, 0.5f}, true);
  GameObject* limb = Box("limb", {0, 9, 0}, {0.2f, 1, 0.2f});
  // The limb's centre is at y = 9, so an anchor of 1 above it is at y = 10. The limb's own box
  // ends at 9.5, below the hook, so it hangs free of it.
  BallJoint* joint = Join(limb, {0, 1, 0});  // at the hook's centre
  auto* hookBox = hook->GetComponent<BoxCollider>();
  auto* limbBox = limb->GetComponent<BoxCollider>();
  Rigidbody* limbBody = nullptr;
  // Puts the limb back under the hook, at rest, so each step starts from the same pose.
  auto rehang = [&] {
    limb->transform().localPosition = hook->transform().position() - Vector3(0, 1, 0);
    limb->transform().localRotation = Quaternion(1, 0, 0, 0);
    // limbBody is null until the second step adds the body; before that the limb is a static
    // collider and has no speed to reset.
    if (limbBody) limbBody->SetVelocity({0, 0, 0});
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    bool joined;
    bool falls;  // neither held by the joint nor static
  };
  // The steps are one running story and depend on their order: each starts from what the last left
  // switched on or connected. Falling is listed apart from joined because at first the limb is
  // neither joined nor falling.
  const Step steps[] = {
      {"a collider alone is static", [] {}, false, false},
      {"a body of its own joins it, pinned to the world", [&] { limbBody = limb->AddComponent<Rigidbody>(); }, true,
       false},
      {"connected to the hook", [&] { joint->connectedBody = hook->GetComponent<Rigidbody>(); }, true, false},
      {"the limb's body rebuilt for a bigger collider", [&] { limbBox->size = {0.3f, 1, 0.3f}; }, true, false},
      {"the hook's body rebuilt for a bigger collider", [&] { hookBox->size = {0.6f, 0.6f, 0.6f}; }, true, false},
      {"the hook's body disabled", [&] { hook->GetComponent<Rigidbody>()->SetEnabled(false); }, false, true},
      {"the hook's body enabled", [&] { hook->GetComponent<Rigidbody>()->SetEnabled(true); }, true, false},
      {"the joint disabled", [&] { joint->SetEnabled(false); }, false, true},
      {"the joint enabled", [&] { joint->SetEnabled(true); }, true, false},
      {"the limb's object inactive and active again", [&] { limb->SetActive(false), limb->SetActive(true); }, true,
       false},
  };
  // How far the limb drops over half a second.
  auto drop = [&] {
    const float before = limb->transform().position().y;
    Frames(30);
    return before - limb->transform().position().y;
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The limb may have fallen in the step before, so it is put back before the change is made; a
    // joint formed by this step then finds its anchor at the hook's centre.
    rehang();
    step.act();
    Frames(1);
    EXPECT_EQ(joint->isJoined(), step.joined);
    const float dropped = drop();
    if (step.falls) EXPECT_GT(dropped, 0.5f) << "falls";
    else EXPECT_LT(std::abs(dropped), 0.05f) << "held";
  }

  // Moved over to another hook while joined, the limb follows that one.
  GameObject* crane = Body("crane", {20, 10, 0}, {0.5f, 0.5f, 0.5f}, true);
  joint->connectedBody = crane->GetComponent<Rigidbody>();
  // The limb is put under the crane before the joint is next asked for, so that it joins the crane
  // at the anchor and not across a gap of 20 m.
  limb->transform().localPosition = {20, 9, 0};
  limbBody->SetVelocity({0, 0, 0});
  ASSERT_TRUE(joint->isJoined());
  for (int i = 0; i < 60; ++i) {
    // Sixty moves of 1/60 m take the crane from 20 to 21, and the limb has to be past 20.5 by
    // then.
    crane->transform().localPosition.x += 1.0f / 60;
    Frames(1);
  }
  EXPECT_GT(limb->transform().position().x, 20.5f) << "dragged along";
  EXPECT_LT(glm::distance(WorldPoint(limb, joint->anchor), crane->transform().position()), 0.05f);

  Destroy(crane);
  Frames(1);
  EXPECT_FALSE(joint->isJoined()) << "its other half gone, the limb does not hang from the air";
  EXPECT_GT(drop(), 0.5f);
}

TEST_F(JointTest, EitherObjectMayGoFirstOrBeLeftToTheWorldsEnd) {
  enum Goes { kNeither, kJointsObject, kConnectedObject, kBoth };
  struct Case {
    const char* name;
    bool connectedMadeFirst;  // at the world's end, objects go in the order they were made
    Goes goes;
    bool jointBeforeBody = false;  // and an object's components in the order they were added
  };
  // Objects kept across scene loads are the ones the world's end tears down without OnDisable.
  const Case cases[] = {
      {"the joint's object destroyed", false, kJointsObject},
      {"the connected object destroyed", false, kConnectedObject},
      {"both destroyed in one frame", false, kBoth},
      {"both destroyed in one frame, connected made first", true, kBoth},
      {"left to the world's end", false, kNeither},
      {"left to the world's end, connected made first", true, kNeither},
      {"left to the world's end, the joint added before its body", false, kNeither, true},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10;
    // The order in these lines is what the case is about: the other object is made before or after
    // self, and the joint is added before or after self's own body. A joint without that body has
    // to wait and form later.
    GameObject* other = c.connectedMadeFirst ? Body("other", {x + 1.2f, 10, 0}, {1, 1, 1}) : nullptr;
    GameObject* self = Box("self", {x, 10, 0}, {1, 1, 1});
    if (!other) other = Body("other", {x + 1.2f, 10, 0}, {1, 1, 1});
    BallJoint* joint = c.jointBeforeBody ? Join(self, {0.6f, 0, 0}, other) : nullptr;
    self->AddComponent<Rigidbody>();
    if (!joint) joint = Join(self, {0.6f, 0, 0}, other);
    Frames(5);
    ASSERT_TRUE(joint->isJoined());
    if (c.goes == kNeither) {
      // Objects kept in this way outlive the test body and are still there after the fixture's
      // DestroyAllButPersistent, so their joint and bodies are taken down with the engine.
      DontDestroyOnLoad(self);
      DontDestroyOnLoad(other);
    }
    if (c.goes == kJointsObject || c.goes == kBoth) Destroy(self);
    if (c.goes == kConnectedObject || c.goes == kBoth) Destroy(other);
    Frames(5);
    // In the two remaining cases self has been destroyed and its joint with it, so the pointer
    // must not be read there.
    if (c.goes == kConnectedObject || c.goes == kNeither) {
      EXPECT_EQ(joint->isJoined(), c.goes == kNeither) << "joined while both are there, never to the air";
    }
  }
}

TEST_F(JointTest, JointToItsOwnBodySaysSoOnceAndHoldsNothing) {
  GameObject* limb = Body("left shin", {0, 10, 0}, {0.2f, 1, 0.2f});
  BallJoint* joint = Join(limb, {0, 0.5f, 0}, limb);
  Frames(30);
  EXPECT_FALSE(joint->isJoined());
  EXPECT_LT(limb->transform().position().y, 9.0f) << "falls";
  // The exact count relies on the log being cleared in SetUp. Thirty frames have run, so a warning
  // given at each step would make it about 30.
  ASSERT_EQ(log::Count(), 1u) << "said once, not every step";
  EXPECT_NE(log::LineAt(0)->find("'left shin'"), std::string::npos);
}

// ---- the first-person capsule ----

class CharacterTest : public PhysicsTest {
 protected:
  // The position is the capsule's centre and half its height is 0.9, so on the floor, whose top is
  // at 0.5, the player stands at y = 1.4.
  CharacterController* Player(Vector3 position) {
    GameObject* o = world().CreateObject("player");
    o->transform().localPosition = position;
    return o->AddComponent<CharacterController>();  // radius 0.4, height 1.8
  }
  // A frame's walk with falling speed kept the way a motor keeps it.
  void Walk(CharacterController* player, Vector3 walkSpeed, int frames) {
    // On the ground the speed is held at -1, so that each Move presses the capsule down and finds
    // the ground again; with 0 it could lose contact and read as falling. In the air gravity adds
    // up from frame to frame. It starts from 0 at each call of Walk.
    float fallSpeed = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      fallSpeed = player->isGrounded() ? -1.0f : fallSpeed - 9.81f / 60;
      player->Move((walkSpeed + Vector3(0, fallSpeed, 0)) / 60.0f);
    }
  }
};

TEST_F(CharacterTest, WalksOnTheFloorWithoutFallingThrough) {
  Floor();
  CharacterController* player = Player({0, 3, 0});
  Walk(player, {3, 0, 0}, 120);
  const Vector3 at = player->transform().position();
  EXPECT_TRUE(player->isGrounded());
  EXPECT_NEAR(at.y, 0.5f + 0.9f, 0.05f) << "standing on the floor";
  EXPECT_NEAR(at.x, 6.0f, 0.1f) << "two seconds at 3 m/s";
  EXPECT_NEAR(glm::length(Vector3(player->velocity().x, 0, player->velocity().z)), 3.0f, 0.05f);
}

TEST_F(CharacterTest, OwnCollidersAndChildrenDoNotBlockTheCapsule) {
  Floor();
  CharacterController* player = Player({0, 1.45f, 0});
  GameObject* rifle = world().CreateObject("rifle", &player->transform());
  // The rifle's box reaches from x = 0.2 to 1.0, while the capsule ends at 0.4, so it starts
  // partly inside the capsule and sticks out ahead. If it counted as an obstacle, the player could
  // not walk at all.
  rifle->transform().localPosition = {0.6f, 0.5f, 0};  // just ahead, in the way of the walk
  rifle->AddComponent<BoxCollider>()->size = {0.8f, 0.2f, 0.2f};
  player->gameObject().AddComponent<SphereCollider>()->isTrigger = true;
  Walk(player, {3, 0, 0}, 60);
  EXPECT_NEAR(player->transform().position().x, 3.0f, 0.1f);
  EXPECT_TRUE(player->isGrounded());
}

TEST_F(CharacterTest, FallingFastStillStopsOnTheGround) {
  Floor();
  CharacterController* player = Player({0, 3, 0});
  Frames(1);
  // Move takes a distance and not a speed, so this asks for 50 m at once, right through the floor,
  // which is 1 m thick. The path has to be swept; a test at the end point alone would find nothing
  // there.
  const unsigned flags = player->Move({0, -50, 0});  // one huge step down
  EXPECT_TRUE(flags & kCollidedBelow);
  EXPECT_TRUE(player->isGrounded());
  EXPECT_NEAR(player->transform().position().y, 1.4f, 0.05f);
}

TEST_F(CharacterTest, WallStopsTheWalkAndJumpLeavesTheGround) {
  Floor();
  Box("wall", {3, 2, 0}, {1, 3, 10});  // faces −X at x = 2.5
  CharacterController* player = Player({0, 1.45f, 0});
  // In two seconds the free walk would be 6 m along x and 2 m along z. The wall stops x at 2.1,
  // the face less the radius, and the z part has to go on.
  Walk(player, {3, 0, 1}, 120);
  const Vector3 at = player->transform().position();
  EXPECT_NEAR(at.x, 2.5f - 0.4f, 0.05f) << "stopped by the wall";
  EXPECT_GT(at.z, 1.5f) << "slid along it";

  // A single small rise has to clear the grounded state at once, or Walk would go on using the
  // ground's -1 and a jump would be pulled back down.
  const unsigned flags = player->Move({0, 0.2f, 0});
  EXPECT_FALSE(flags & kCollidedBelow);
  EXPECT_FALSE(player->isGrounded());
  EXPECT_NEAR(player->transform().position().y, at.y + 0.2f, 1e-3f);
}

TEST_F(CharacterTest, WalksOverTerrainAboveItsSurface) {
  GameObject* ground = world().CreateObject("hills");
  ground->transform().localPosition = {-20, 0, -20};
  auto* terrain = ground->AddComponent<Terrain>();
  terrain->field.resolution = 9;
  // Nine points a side make eight cells of 5 m. The highest point the formula can give is 1.5 +
  // 0.5 · 8 = 5.5, so a player made at y = 10 starts clear of the ground.
  terrain->field.size = 40;
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) terrain->field.heights.push_back(1.5f * std::sin(col * 0.8f) + 0.5f * row);
  ground->AddComponent<TerrainCollider>();
  CharacterController* player = Player({-15, 10, 0});
  // Eight walks of half a second at 4 m/s cover 16 m, from x = -15 to about 1. Passing 0 at the
  // end leaves about a metre for what the slopes hold back.
  for (int i = 0; i < 8; ++i) {
    Walk(player, {4, 0, 0}, 30);
    const Vector3 at = player->transform().position();
    EXPECT_GT(at.y - 0.9f, terrain->SampleHeight(at) - 0.3f) << "feet not under the ground at x " << at.x;
  }
  EXPECT_GT(player->transform().position().x, 0.0f) << "got across the hills";
}

TEST_F(CharacterTest, BodiesBumpIntoTheCapsule) {
  Floor();
  CharacterController* player = Player({0, 1.4f, 0});
  // The ball comes down 0.1 m off the capsule's axis, so that it slides off to one side and does
  // not balance on top.
  GameObject* ball = Ball({0.1f, 5, 0}, 0.3f);
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    // Distance from the ball's centre to the capsule's axis (y from 0.9 to 1.9): never through
    // it (a landing may sink in by a step's worth before the solver pushes it out).
    const Vector3 b = ball->transform().position();
    // The axis is the part between the two round ends: half of 1.8 less the radius of 0.4 is 0.5
    // either side of y = 1.4. Clamping the ball's height to it gives the nearest point on the
    // axis, so the distance is right beside the capsule and over its ends alike.
    const Vector3 axis(0, std::clamp(b.y, 0.9f, 1.9f), 0);
    ASSERT_GT(glm::distance(b, axis), 0.4f + 0.3f - 0.1f) << "frame " << i;
  }
  // The comparison is exact on purpose: a push from the ball, however small, would change the
  // position and fail here.
  EXPECT_EQ(player->transform().position(), Vector3(0, 1.4f, 0)) << "the capsule is moved only by Move";
}

}  // namespace
