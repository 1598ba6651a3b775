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

// How one rifle looks and handles. Lengths are metres; the root's origin is the grip.
struct RifleDesign {
  Color stock, metal, scopeColor;
  float barrelLength, barrelRadius;
  float scopeLength, scopeRadius, objectiveRadius;
  float stockDepth;        // height of the butt
  float magazineDepth;     // how far the magazine hangs below the receiver
  bool muzzleBrake;        // a wider block at the muzzle (the stronger rifles)
  bool cheekRest;          // a raised comb on the stock
  bool pistolGrip;         // an upright grip instead of the stock's wrist (the semi-automatic)
  // Handling
  std::vector<float> zoom;
  float fireRate, cooldown, kick;
  int clipSize, ammoPack;
};

const Color kWalnut{0.42f, 0.25f, 0.13f, 1}, kBeech{0.60f, 0.42f, 0.24f, 1}, kDarkWood{0.30f, 0.17f, 0.09f, 1};
const Color kOlive{0.33f, 0.36f, 0.24f, 1}, kSand{0.62f, 0.55f, 0.40f, 1}, kGrey{0.36f, 0.38f, 0.40f, 1};
// Metals are kept lighter than they look in life: flat shading of a near-black turns every face to one blot.
const Color kBlued{0.27f, 0.29f, 0.33f, 1}, kSteel{0.58f, 0.60f, 0.62f, 1}, kBlack{0.17f, 0.17f, 0.18f, 1};
const Color kMatte{0.22f, 0.22f, 0.23f, 1};

const RifleDesign kDesigns[kRifleCount] = {
    // 1: a modest wooden hunting rifle, short scope
    {kBeech, kBlued, kBlued, 0.50f, 0.011f, 0.26f, 0.017f, 0.022f, 0.11f, 0.03f, false, false, false,
     {40, 30, 20, 12, 8}, 1.0f, 0.9f, 8, 5, 30},
    // 2: walnut, a longer barrel
    {kWalnut, kBlued, kBlued, 0.56f, 0.012f, 0.28f, 0.018f, 0.025f, 0.11f, 0.03f, false, false, false,
     {40, 28, 18, 11, 7}, 0.95f, 0.85f, 9, 5, 30},
    // 3: a grey synthetic stock, stainless barrel
    {kGrey, kSteel, kBlack, 0.58f, 0.012f, 0.30f, 0.018f, 0.027f, 0.12f, 0.04f, false, true, false,
     {40, 26, 16, 10, 6}, 0.9f, 0.8f, 10, 6, 36},
    // 4: olive synthetic, heavier barrel
    {kOlive, kBlued, kBlack, 0.60f, 0.014f, 0.32f, 0.019f, 0.028f, 0.12f, 0.04f, false, true, false,
     {40, 25, 15, 8, 5}, 0.9f, 0.8f, 11, 6, 36},
    // 5: dark wood, stainless, a big objective
    {kDarkWood, kSteel, kBlued, 0.62f, 0.014f, 0.34f, 0.020f, 0.031f, 0.12f, 0.05f, false, true, false,
     {40, 24, 14, 8, 4.5f}, 0.85f, 0.75f, 12, 8, 40},
    // 6: sand-coloured long-range rifle with a brake
    {kSand, kBlack, kBlack, 0.66f, 0.015f, 0.36f, 0.021f, 0.032f, 0.13f, 0.05f, true, true, false,
     {40, 22, 12, 7, 4}, 0.9f, 0.8f, 13, 6, 36},
    // 7: the heavy bolt-action: long thick barrel, big brake, the longest scope
    {kMatte, kBlued, kBlack, 0.78f, 0.019f, 0.40f, 0.023f, 0.036f, 0.14f, 0.06f, true, true, false,
     {40, 20, 10, 5, 3}, 1.1f, 0.95f, 16, 5, 30},
    // 8: the black semi-automatic: pistol grip, long magazine, quick follow-ups
    {kBlack, kMatte, kBlack, 0.52f, 0.013f, 0.30f, 0.019f, 0.026f, 0.12f, 0.11f, false, false, true,
     {40, 25, 15, 9, 6}, 0.25f, 0.3f, 7, 10, 60},
};

// A cylinder part lying along +Z (the primitive stands along Y, two units tall).
GameObject* AddRod(World& world, Transform* parent, std::string name, Color color, Vector3 centre, float radius,
                   float length) {
  return AddPart(world, parent, std::move(name), Primitives::Cylinder(12), color, centre,
                 {2 * radius, length / 2, 2 * radius}, {90, 0, 0});
}

// The stock, receiver and grip: what the shot's kick and the reload's roll move together.
GameObject* BuildBody(World& world, Transform* root, const RifleDesign& d) {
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
  const float barrelStart = 0.24f, barrelCentre = barrelStart + d.barrelLength / 2;
  AddRod(world, t, "barrel", d.metal, {0, 0.030f, barrelCentre}, d.barrelRadius, d.barrelLength);
  const float muzzle = barrelStart + d.barrelLength;
  if (d.muzzleBrake)
    AddPart(world, t, "muzzle_brake", Primitives::Box(), d.metal, {0, 0.030f, muzzle + 0.02f},
            {3.2f * d.barrelRadius, 2.6f * d.barrelRadius, 0.06f});
  else
    AddRod(world, t, "muzzle_crown", d.metal, {0, 0.030f, muzzle}, d.barrelRadius * 1.15f, 0.012f);

  // The scope rides on two rings above the receiver; its front glass is unlit so it glints.
  GameObject* scope = world.CreateObject("scope", t);
  scope->transform().localPosition = {0, 0.105f, 0.12f};
  Transform* s = &scope->transform();
  AddRod(world, s, "tube", d.scopeColor, {0, 0, 0}, d.scopeRadius, d.scopeLength);
  const float front = d.scopeLength / 2, back = -d.scopeLength / 2;
  AddRod(world, s, "objective", d.scopeColor, {0, 0, front + 0.03f}, d.objectiveRadius, 0.07f);
  AddRod(world, s, "eyepiece", d.scopeColor, {0, 0, back - 0.025f}, d.scopeRadius * 1.3f, 0.06f);
  // The elevation turret stands up, the windage turret sticks out to the right.
  const Vector3 turretSize{d.scopeRadius * 1.1f, 0.012f, d.scopeRadius * 1.1f};
  AddPart(world, s, "turret", Primitives::Cylinder(10), d.scopeColor, {0, d.scopeRadius, 0}, turretSize);
  AddPart(world, s, "turret_side", Primitives::Cylinder(10), d.scopeColor, {d.scopeRadius, 0, 0}, turretSize, {0, 0, 90});
  GameObject* lens = AddRod(world, s, "scope_lens", Color{0.35f, 0.55f, 0.75f, 1}, {0, 0, front + 0.066f},
                            d.objectiveRadius * 0.85f, 0.004f);
  lens->GetComponent<MeshRenderer>()->material = MaterialKind::Unlit;
  for (float z : {-0.06f, 0.06f})
    AddPart(world, s, z < 0 ? "ring_rear" : "ring_front", Primitives::Box(), kBlack, {0, -d.scopeRadius - 0.012f, z},
            {0.030f, 0.045f, 0.020f});
  return body;
}

// The bolt turns about the bore: its pivot sits on the bore line, the handle on +X.
GameObject* BuildBolt(World& world, Transform* root, const RifleDesign& d) {
  GameObject* bolt = world.CreateObject("bolt", root);
  bolt->transform().localPosition = {0, 0.030f, 0.02f};
  Transform* b = &bolt->transform();
  AddRod(world, b, "bolt_shroud", d.metal, {0, 0, -0.01f}, 0.016f, 0.06f);
  AddPart(world, b, "bolt_handle", Primitives::Box(), kSteel, {0.045f, -0.008f, 0.01f}, {0.06f, 0.010f, 0.010f},
          {0, 0, -20});
  AddPart(world, b, "bolt_knob", Primitives::Sphere(8), kBlack, {0.078f, -0.020f, 0.01f}, {0.022f, 0.022f, 0.022f});
  return bolt;
}

GameObject* BuildMagazine(World& world, Transform* root, const RifleDesign& d) {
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

Gun* BuildRifle(World& world, Transform* parent, int number, const RifleWiring& wiring) {
  const RifleDesign& d = kDesigns[static_cast<std::size_t>(std::clamp(number, 1, kRifleCount) - 1)];
  GameObject* root = world.CreateObject("Rifle" + std::to_string(number), parent);
  BuildBody(world, &root->transform(), d);
  BuildBolt(world, &root->transform(), d);
  BuildMagazine(world, &root->transform(), d);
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
  gun->ZoomFOVLists = d.zoom;
  gun->FireRate = d.fireRate;
  gun->CooldownTime = d.cooldown;
  gun->KickPower = d.kick;
  gun->ClipSize = gun->Clip = d.clipSize;
  gun->AmmoPack = d.ammoPack;
  gun->SemiAuto = number == kRifleCount;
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
  for (int n = 1; n <= kRifleCount; ++n) rifles.push_back(BuildRifle(world, parent, n, wiring));
  return rifles;
}

}  // namespace content
