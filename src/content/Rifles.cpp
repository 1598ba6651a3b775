#include "content/Rifles.h"

#include <algorithm>
#include <string>

#include "content/RifleAnimations.h"
#include "content/Scenery.h"
#include "content/Sounds.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/gui/Style.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace content {
namespace {

// The parts every rifle shares, whatever the file says of its stock and metal.
const Color kBlack{0.17f, 0.17f, 0.18f, 1}, kSteel{0.58f, 0.60f, 0.62f, 1}, kMatte{0.22f, 0.22f, 0.23f, 1};

// A cylinder part lying along +Z (the primitive stands along Y, two units tall).
GameObject* AddRod(World& world, Transform* parent, std::string name, Color color, Vector3 centre, float radius,
                   float length) {
  return AddPart(world, parent, std::move(name), Primitives::Cylinder(12), color, centre,
                 {2 * radius, length / 2, 2 * radius}, {90, 0, 0});
}

// The stock, receiver and grip: what the shot's kick and the reload's roll move together.
GameObject* BuildBody(World& world, Transform* root, const RifleLooks& d) {
  GameObject* body = world.CreateObject("body", root);
  Transform* t = &body->transform();
  AddPart(world, t, "receiver", Primitives::Box(), d.metal, {0, 0.030f, 0.11f}, {0.048f, 0.052f, 0.26f});
  AddPart(world, t, "forend", Primitives::Box(), d.stock, {0, 0.008f, 0.36f}, {0.052f, 0.050f, 0.26f});
  // The butt drops a little from the receiver line, as a shouldered stock does.
  AddPart(world, t, "stock", Primitives::Box(), d.stock, {0, -0.015f, -0.22f}, {0.044f, d.stockDepth, 0.36f},
          {-4, 0, 0});
  AddPart(world, t, "recoil_pad", Primitives::Box(), kBlack, {0, -0.028f, -0.405f}, {0.046f, d.stockDepth + 0.01f, 0.02f},
          {-4, 0, 0});
  if (d.cheekRest)
    AddPart(world, t, "cheek_rest", Primitives::Box(), d.stock, {0, 0.045f, -0.20f}, {0.040f, 0.03f, 0.20f});
  if (d.pistolGrip)
    AddPart(world, t, "grip", Primitives::Box(), d.stock, {0, -0.055f, -0.01f}, {0.034f, 0.10f, 0.045f}, {18, 0, 0});
  else
    AddPart(world, t, "wrist", Primitives::Box(), d.stock, {0, -0.025f, -0.02f}, {0.040f, 0.06f, 0.10f}, {12, 0, 0});
  AddPart(world, t, "trigger_guard", Primitives::Box(), d.metal, {0, -0.018f, 0.05f}, {0.012f, 0.012f, 0.07f});
  AddPart(world, t, "trigger", Primitives::Box(), d.metal, {0, -0.010f, 0.045f}, {0.006f, 0.025f, 0.006f}, {15, 0, 0});
  AddPart(world, t, "sling_swivel", Primitives::Sphere(6), d.metal, {0, -0.02f, 0.46f}, {0.012f, 0.012f, 0.012f});

  // The barrel leaves the receiver's front and carries the muzzle details.
  const float barrelCentre = kBarrelStart + d.barrelLength / 2;
  AddRod(world, t, "barrel", d.metal, {0, kBoreHeight, barrelCentre}, d.barrelRadius, d.barrelLength);
  const float muzzle = MuzzleDistance(d);
  if (d.muzzleBrake)
    AddPart(world, t, "muzzle_brake", Primitives::Box(), d.metal, {0, kBoreHeight, muzzle + 0.02f},
            {3.2f * d.barrelRadius, 2.6f * d.barrelRadius, 0.06f});
  else
    AddRod(world, t, "muzzle_crown", d.metal, {0, kBoreHeight, muzzle}, d.barrelRadius * 1.15f, 0.012f);

  // The scope rides on two rings above the receiver; its front glass is unlit so it glints.
  GameObject* scope = world.CreateObject("scope", t);
  scope->transform().localPosition = {0, 0.105f, 0.12f};
  Transform* s = &scope->transform();
  AddRod(world, s, "tube", d.scope, {0, 0, 0}, d.scopeRadius, d.scopeLength);
  const float front = d.scopeLength / 2, back = -d.scopeLength / 2;
  AddRod(world, s, "objective", d.scope, {0, 0, front + 0.03f}, d.objectiveRadius, 0.07f);
  AddRod(world, s, "eyepiece", d.scope, {0, 0, back - 0.025f}, d.scopeRadius * 1.3f, 0.06f);
  // The elevation turret stands up, the windage turret sticks out to the right.
  const Vector3 turretSize{d.scopeRadius * 1.1f, 0.012f, d.scopeRadius * 1.1f};
  AddPart(world, s, "turret", Primitives::Cylinder(10), d.scope, {0, d.scopeRadius, 0}, turretSize);
  AddPart(world, s, "turret_side", Primitives::Cylinder(10), d.scope, {d.scopeRadius, 0, 0}, turretSize, {0, 0, 90});
  GameObject* lens = AddRod(world, s, "scope_lens", Color{0.35f, 0.55f, 0.75f, 1}, {0, 0, front + 0.066f},
                            d.objectiveRadius * 0.85f, 0.004f);
  lens->GetComponent<MeshRenderer>()->material = MaterialKind::Unlit;
  for (float z : {-0.06f, 0.06f})
    AddPart(world, s, z < 0 ? "ring_rear" : "ring_front", Primitives::Box(), kBlack, {0, -d.scopeRadius - 0.012f, z},
            {0.030f, 0.045f, 0.020f});
  return body;
}

// The bolt turns about the bore: its pivot sits on the bore line, the handle on +X.
GameObject* BuildBolt(World& world, Transform* root, const RifleLooks& d) {
  GameObject* bolt = world.CreateObject("bolt", root);
  bolt->transform().localPosition = {0, 0.030f, 0.02f};
  Transform* b = &bolt->transform();
  AddRod(world, b, "bolt_shroud", d.metal, {0, 0, -0.01f}, 0.016f, 0.06f);
  AddPart(world, b, "bolt_handle", Primitives::Box(), kSteel, {0.045f, -0.008f, 0.01f}, {0.06f, 0.010f, 0.010f},
          {0, 0, -20});
  AddPart(world, b, "bolt_knob", Primitives::Sphere(8), kBlack, {0.078f, -0.020f, 0.01f}, {0.022f, 0.022f, 0.022f});
  return bolt;
}

GameObject* BuildMagazine(World& world, Transform* root, const RifleLooks& d) {
  // A long box magazine curves forward a little; a bolt rifle's barely shows below the stock.
  const Vector3 euler = d.pistolGrip ? Vector3{-12, 0, 0} : Vector3{0, 0, 0};
  return AddPart(world, root, "magazine", Primitives::Box(), d.pistolGrip ? kMatte : d.metal,
                 {0, -0.005f - d.magazineDepth / 2, 0.15f}, {0.036f, d.magazineDepth + 0.03f, 0.085f}, euler);
}

void SetLayer(GameObject& object, int layer) {
  object.layer = layer;
  for (Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

}  // namespace

GameObject* BuildRifleModel(World& world, Transform* parent, int number) {
  const RifleRecord* rifle = FindRifle(std::clamp(number, 1, kRifleCount));
  if (!rifle) return nullptr;
  GameObject* root = world.CreateObject("Rifle" + std::to_string(number), parent);
  BuildBody(world, &root->transform(), rifle->looks);
  BuildBolt(world, &root->transform(), rifle->looks);
  BuildMagazine(world, &root->transform(), rifle->looks);
  return root;
}

Gun* BuildRifle(World& world, Transform* parent, int number, const RifleWiring& wiring) {
  const RifleRecord* rifle = FindRifle(std::clamp(number, 1, kRifleCount));
  GameObject* root = BuildRifleModel(world, parent, number);
  if (!rifle || !root) return nullptr;
  SetLayer(*root, kRifleLayer);

  root->AddComponent<AudioSource>();
  auto* animation = root->AddComponent<Animation>();
  for (AnimationClip& clip : MakeRifleClips()) animation->AddClip(std::move(clip));
  animation->clip = kRifleIdle;

  Gun* gun = root->AddComponent<Gun>();
  gun->NormalCamera = wiring.eye;
  gun->Bullets = wiring.bullet;
  gun->Shell = wiring.shell;
  gun->ShellSpawn = wiring.shellSpawn;
  gun->ZoomFOVLists = rifle->zoom;
  gun->FireRate = rifle->fireRate;
  gun->CooldownTime = rifle->cooldown;
  gun->KickPower = rifle->kick;
  gun->ClipSize = gun->Clip = rifle->clipSize;
  gun->AmmoPack = rifle->ammoPack;
  gun->SemiAuto = rifle->semiAutomatic;
  gun->SoundGunFire = sounds::RifleShot;
  gun->SoundBoltStart = sounds::BoltStart;
  gun->SoundBoltEnd = sounds::BoltEnd;
  gun->SoundReloadStart = sounds::ReloadStart;
  gun->SoundReloadEnd = sounds::ReloadEnd;
  gun->CrosshairImg = Looks::GetTexture("crosshair");
  gun->CrosshairSize = {18, 18};
  gun->CrosshairZoom = Looks::GetTexture("scopeOverlay");
  return gun;
}

std::vector<Gun*> BuildRifles(World& world, Transform* parent, const RifleWiring& wiring) {
  std::vector<Gun*> rifles;
  for (int n = 1; n <= kRifleCount; ++n)
    if (Gun* gun = BuildRifle(world, parent, n, wiring)) rifles.push_back(gun);
  return rifles;
}

}  // namespace content
