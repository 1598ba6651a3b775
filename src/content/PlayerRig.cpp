#include "content/PlayerRig.h"

#include "player/AS_ActionCamera.h"
#include "player/AS_Bullet.h"
#include "player/ActionPreset.h"

#include "content/Rifles.h"
#include "content/Scenery.h"
#include "content/Sounds.h"
#include "platform/audio/Audio.h"
#include "platform/gui/Style.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rendering.h"
#include "player/CharacterMotor.h"
#include "player/FPSController.h"
#include "player/NightVision.h"
#include "player/FPSInputController.h"
#include "player/GunHanddle.h"
#include "player/HitMarker.h"
#include "player/ShellDrop.h"

using namespace rl;

namespace content {
namespace {

constexpr float kEyeHeight = 1.8f;
constexpr std::uint32_t kRifleMask = 1u << kRifleLayer;
// Lower right of the view, pointing forward, the butt just off the bottom edge of the screen.
const Vector3 kHoldOffset{0.21f, -0.22f, 0.56f};
const Vector3 kHoldTurn{0, -3, 0};  // degrees: the muzzle leans in towards the crosshair

// A small unlit ball launched along the rifle's aim; the rifle removes it after its lifetime.
GameObject* BuildBulletTemplate(World& world) {
  GameObject* bullet = AddPart(world, nullptr, "Bullet", Primitives::Sphere(6), Color{1.0f, 0.85f, 0.45f, 1},
                               {0, -1000, 0}, {0.02f, 0.02f, 0.02f});
  bullet->SetTag("Bullet");
  bullet->GetComponent<MeshRenderer>()->material = MaterialKind::Unlit;
  auto* collider = bullet->AddComponent<SphereCollider>();
  collider->radius = 0.5f;  // of the unit ball, scaled with it
  // It leaves from beside the eye, inside the player's capsule: it must not shove the player.
  // Its hits are found by its rays, so the trigger only lets the bullet catchers see it.
  collider->isTrigger = true;
  // Its mass sets its speed: the rifles' launch forces give it about 170 to 1150 units a second,
  // fast enough to drop little over a few hundred units and slow enough that one frame's
  // flight stays within the 20-unit hit ray.
  auto* body = bullet->AddComponent<Rigidbody>();
  body->SetMass(0.035f);
  // It flies straight, so a shot lands where the scope's centre is at any range of the grounds.
  body->SetUseGravity(false);
  bullet->AddComponent<AS_Bullet>();
  bullet->SetActive(false);
  return bullet;
}

// The kill camera and its four presets; a bullet picks one of them at random.
void BuildKillCamera(World& world) {
  GameObject* object = world.CreateObject("ActionCamera");
  auto* camera = object->AddComponent<Camera>();
  camera->SetEnabled(false);  // it is switched on while it takes over
  camera->depth = 2;
  camera->fieldOfView = 40;
  camera->farClipPlane = 1500;
  camera->cullingMask = ~kRifleMask;
  auto* action = object->AddComponent<AS_ActionCamera>();
  action->ActionPresets.emplace_back(object->AddComponent<AP_BulletFollowPreset>());
  action->ActionPresets.emplace_back(object->AddComponent<AP_FastHit>());
  action->ActionPresets.emplace_back(object->AddComponent<AP_HitSlowPreset>());
  action->ActionPresets.emplace_back(object->AddComponent<AP_SlowHitPreset>());
  // The goggles' effect, which the kill camera wears while it shows a night through them.
  object->AddComponent<NightVision>()->SetEnabled(false);
}

// A brass case that tumbles out of the action and clinks where it lands.
GameObject* BuildCaseTemplate(World& world) {
  GameObject* shell = AddPart(world, nullptr, "Case", Primitives::Cylinder(8), Color{0.80f, 0.62f, 0.25f, 1},
                              {0, -1000, 0}, {0.012f, 0.03f, 0.012f});
  shell->SetTag("Case");
  shell->AddComponent<BoxCollider>()->size = {1, 2, 1};  // the primitive's bounds, scaled with it
  shell->AddComponent<Rigidbody>()->SetMass(0.02f);
  shell->AddComponent<AudioSource>();
  shell->AddComponent<ShellDrop>()->Sounds = {sounds::ShellClink};
  shell->SetActive(false);
  return shell;
}

// The on-screen fire button, bottom right of the 1024 × 768 reference screen.
ScreenTexture* BuildFireButton(World& world) {
  GameObject* fire = world.CreateObject("FireButton");
  auto* button = fire->AddComponent<ScreenTexture>();
  button->rect = {883, 607, 120, 120};  // under the FIRE caption FPSInputController draws
  button->anchor = Anchor::BottomRight;
  button->texture = Looks::GetTexture("fireButton");
  return button;
}

}  // namespace

GameObject* BuildPlayerRig(World& world, Vector3 position, float yawDegrees) {
  GameObject* player = world.CreateObject("Player");
  player->SetTag("Player");
  player->transform().localPosition = position;
  player->transform().localRotation = Euler({0, yawDegrees, 0});
  auto* controller = player->AddComponent<CharacterController>();
  // The object stands at the feet; the capsule's middle is half its height above them.
  controller->center = {0, controller->height / 2 + controller->skinWidth, 0};
  player->AddComponent<CharacterMotor>();
  auto* look = player->AddComponent<FPSController>();
  auto* input = player->AddComponent<FPSInputController>();
  auto* handler = player->AddComponent<GunHanddle>();

  // The hit mark and its tick, on a source of their own beside the rifle's.
  GameObject* marker = world.CreateObject("hitMarker", &player->transform());
  marker->AddComponent<AudioSource>();
  auto* mark = marker->AddComponent<HitMarker>();
  mark->headtick = sounds::MarkTickHead;
  mark->bodytick = sounds::MarkTickBody;

  GameObject* eye = world.CreateObject("FPSCamera", &player->transform());
  eye->SetTag("MainCamera");
  eye->transform().localPosition = {0, kEyeHeight, 0};
  auto* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = kEyeFieldOfView;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 1500;
  camera->cullingMask = ~kRifleMask;
  look->FPSCamera = camera;

  // The rifle is drawn by its own camera over the world, so it never sinks into a tree or a slope.
  GameObject* gunCamera = world.CreateObject("GunCamera", &eye->transform());
  auto* gunView = gunCamera->AddComponent<Camera>();
  gunView->fieldOfView = 60;
  gunView->nearClipPlane = 0.02f;
  gunView->farClipPlane = 5;
  gunView->depth = 1;
  gunView->clearFlags = CameraClear::DepthOnly;
  gunView->cullingMask = kRifleMask;
  look->GunView = gunView;

  GameObject* spawn = world.CreateObject("CaseSpawn", &eye->transform());
  spawn->transform().localPosition = {0.5f, -0.2f, 0.5f};  // out of the action, clear of the capsule

  RifleWiring wiring;
  wiring.eye = eye;
  wiring.bullet = BuildBulletTemplate(world);
  wiring.shell = BuildCaseTemplate(world);
  wiring.shellSpawn = spawn;
  for (Gun* gun : BuildRifles(world, &gunCamera->transform(), wiring)) {
    gun->transform().localPosition = kHoldOffset;
    gun->transform().localRotation = Euler(kHoldTurn);
    // Authored put away: the gun handler takes out the one that "Gun" names, and none for any
    // other number.
    gun->gameObject().SetActive(false);
    handler->Guns.emplace_back(gun);
  }

  // FPSInputController reads the fire button itself, so no Buttons component is needed.
  input->fireButton = BuildFireButton(world);
  input->btn_Textures[0] = Looks::GetTexture("fireButton");
  input->btn_Textures[1] = Looks::GetTexture("fireButtonDown");
  input->zoomButton = Looks::GetStyle("zoomButton");
  input->shootstyle = Looks::GetStyle("shootstyle");
  // The night-vision goggles tint both cameras; authored off, a night mission's button puts them on.
  eye->AddComponent<NightVision>()->SetEnabled(false);
  gunCamera->AddComponent<NightVision>()->SetEnabled(false);
  BuildKillCamera(world);
  return player;
}

}  // namespace content
