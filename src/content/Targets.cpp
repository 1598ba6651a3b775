#include "content/Targets.h"

#include "content/Sounds.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"

using namespace rl;

namespace content {

namespace {

constexpr Color kWood{0.45f, 0.32f, 0.2f, 1};
constexpr Color kBoard{0.85f, 0.78f, 0.6f, 1};
constexpr Color kMark{0.7f, 0.12f, 0.1f, 1};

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

}  // namespace content
