#include "content/Targets.h"

#include "content/Models.h"
#include "content/Sounds.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/DamageZone.h"
#include "player/DummyTarget.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "player/Status.h"

using namespace rl;

namespace content {

namespace {

constexpr Color kWood{0.45f, 0.32f, 0.2f, 1};
constexpr Color kBoard{0.85f, 0.78f, 0.6f, 1};
constexpr Color kMark{0.7f, 0.12f, 0.1f, 1};
constexpr Color kSteel{0.92f, 0.55f, 0.12f, 1};  // painted orange, to be seen at range
constexpr Color kStand{0.25f, 0.26f, 0.27f, 1};

// Straw: light and pale, with darker bound bundles.
const AnimalLook kStraw{{0.80f, 0.68f, 0.38f, 1}, {0.88f, 0.78f, 0.48f, 1}, {0.55f, 0.43f, 0.22f, 1}, 1.6f, 1.1f, false};
constexpr float kStrawDensity = 120;  // kilograms per cubic metre of bound straw

GameObject* Part(World& world, Transform& parent, const std::string& name, Vector3 position, Vector3 scale,
                 MeshRef mesh, Color color) {
  GameObject* part = world.CreateObject(name, &parent);
  part->transform().localPosition = position;
  part->transform().localScale = scale;
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->color = color;
  return part;
}

Vector3 BoxSize(const GameObject& part) { return glm::abs(part.transform().localScale); }

GameObject* Child(GameObject& root, const char* name) {
  Transform* found = root.transform().Find(name);
  return found ? &found->gameObject() : nullptr;
}

}  // namespace

GameObject* BuildPracticeTarget(World& world, const std::string& name) {
  world.BeginBuild();  // the zones are wired before they wake
  GameObject* root = world.CreateObject("PracticeTarget");
  Transform& base = root->transform();

  // The post: 1.6 units of wood, solid so a stray shot stops on it.
  GameObject* post = Part(world, base, "Post", {0, 0.8f, 0}, {0.12f, 0.8f, 0.12f}, Primitives::Cylinder(), kWood);
  post->AddComponent<BoxCollider>()->size = {1, 2, 1};

  // The body: a flat board across the post's top, facing +Z.
  GameObject* body = Part(world, base, name, {0, 1.9f, 0}, {1.4f, 0.7f, 0.06f}, Primitives::Box(), kBoard);
  body->AddComponent<BoxCollider>();
  auto* bodyZone = body->AddComponent<Hit_Body>();
  bodyZone->RootObject = root;
  bodyZone->Sounds = {sounds::HitBody};

  // The head: a ball at the board's front end, marked red.
  GameObject* head = Part(world, base, name, {0.85f, 2.45f, 0}, {0.45f, 0.45f, 0.45f}, Primitives::Sphere(), kMark);
  head->AddComponent<SphereCollider>();
  auto* headZone = head->AddComponent<Hit_Head>();
  headZone->RootObject = root;
  headZone->Sounds = {sounds::HitHead};

  world.EndBuild();
  return root;
}

GameObject* BuildKnockOverPlate(World& world, const std::string& name) {
  world.BeginBuild();
  GameObject* root = world.CreateObject("KnockOverTarget");
  Transform& base = root->transform();
  GameObject* post = Part(world, base, "Stand", {0, 0.35f, 0}, {0.08f, 0.7f, 0.08f}, Primitives::Box(), kStand);
  post->AddComponent<BoxCollider>();
  GameObject* ledge = Part(world, base, "Ledge", {0, 0.72f, 0}, {0.9f, 0.04f, 0.24f}, Primitives::Box(), kStand);
  ledge->AddComponent<BoxCollider>();
  // Tall and thin, so a strike above its middle tips it backwards off the ledge.
  GameObject* plate = Part(world, base, name, {0, 0.74f + 0.35f, 0}, {0.6f, 0.7f, 0.05f}, Primitives::Box(), kSteel);
  plate->AddComponent<BoxCollider>();
  plate->AddComponent<Rigidbody>()->SetMass(6);
  root->AddComponent<DummyTarget>()->Target = plate;
  world.EndBuild();
  return root;
}

GameObject* BuildStrawDeerRagdoll(World& world) {
  world.BeginBuild();
  GameObject* root = BuildQuadruped(world, nullptr, "StrawDeerRagdoll", kStraw, {0, 0, 0}, 0);
  GameObject* body = Child(*root, "body");
  // The chest rides on the body as one piece: a child of it, in the body's own (scaled) space.
  if (GameObject* chest = Child(*root, "chest")) {
    Transform& c = chest->transform();
    const Transform& b = body->transform();
    c.SetParent(&body->transform(), false);
    c.localPosition = (c.localPosition - b.localPosition) / b.localScale;
    c.localScale /= b.localScale;
  }
  // Every loose part is a box of straw; the limbs hang from the body, the head from the neck.
  const struct {
    const char* part;
    const char* heldBy;
    Vector3 anchor;  // where it is held, in the part's own unit box
  } parts[] = {{"body", nullptr, {}},           {"neck", "body", {0, -0.5f, 0}},     {"head", "neck", {0, -0.3f, -0.5f}},
               {"leg_fl", "body", {0, 0.5f, 0}}, {"leg_fr", "body", {0, 0.5f, 0}},     {"leg_bl", "body", {0, 0.5f, 0}},
               {"leg_br", "body", {0, 0.5f, 0}}, {"tail", "body", {0, 0, 0.5f}}};
  for (const auto& p : parts) {
    GameObject* part = Child(*root, p.part);
    if (!part) continue;
    const Vector3 size = BoxSize(*part);
    part->AddComponent<BoxCollider>();
    auto* rigidbody = part->AddComponent<Rigidbody>();
    rigidbody->SetMass(kStrawDensity * size.x * size.y * size.z);
    rigidbody->SetAngularDrag(0.3f);
    if (!p.heldBy) continue;
    auto* joint = part->AddComponent<BallJoint>();
    joint->connectedBody = Child(*root, p.heldBy)->GetComponent<Rigidbody>();
    joint->anchor = p.anchor;
  }
  root->SetActive(false);
  world.EndBuild();
  return root;
}

GameObject* BuildStrawDeer(World& world, const std::string& name, GameObject* ragdoll) {
  world.BeginBuild();
  GameObject* root = BuildQuadruped(world, nullptr, name, kStraw, {0, 0, 0}, 0);
  auto* status = root->AddComponent<Status>();
  status->deadbodyRootName = "body";  // the ragdoll's root bone, which the kill camera follows
  if (ragdoll) status->deadbody.emplace_back(ragdoll);
  const struct {
    const char* part;
    int damage;
    AudioClip sound;
  } zones[] = {{"body", 50, sounds::HitBody}, {"chest", 50, sounds::HitBody}, {"head", 100, sounds::HitHead}};
  for (const auto& z : zones) {
    GameObject* part = Child(*root, z.part);
    if (!part) continue;
    part->AddComponent<BoxCollider>();
    auto* zone = part->AddComponent<DamageZone>();
    zone->RootObject = root;
    zone->body = status;
    zone->damage = z.damage;
    zone->Sounds = {z.sound};
  }
  world.EndBuild();
  return root;
}

}  // namespace content
