#include "content/Rifles.h"

#include <algorithm>
#include <string>

#include "content/ArtLibrary.h"
#include "content/RifleAnimations.h"
#include "content/Scenery.h"
#include "content/Sounds.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/gui/Style.h"
#include "platform/render/Effects.h"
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
  // Doubling the radius gives the width across, and halving the length suits a two-unit primitive:
  // length 0.06 becomes scale 0.03. The 90-degree pitch then lays its Y axis along Z, so `centre`
  // is the rod's middle, not an end.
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
static_assert(kBoltPivot.y == kBoreHeight, "the bolt turns about the bore");
GameObject* BuildBolt(World& world, Transform* root, const RifleLooks& d) {
  GameObject* bolt = world.CreateObject("bolt", root);
  bolt->transform().localPosition = kBoltPivot;
  Transform* b = &bolt->transform();
  AddRod(world, b, "bolt_shroud", d.metal, {0, 0, -0.01f}, 0.016f, 0.06f);
  AddPart(world, b, "bolt_handle", Primitives::Box(), kSteel, {0.045f, -0.008f, 0.01f}, {0.06f, 0.010f, 0.010f},
          {0, 0, -20});
  AddPart(world, b, "bolt_knob", Primitives::Sphere(8), kBlack, {0.078f, -0.020f, 0.01f}, {0.022f, 0.022f, 0.022f});
  return bolt;
}

// The extra 0.03 of height keeps the top at y = 0.010 before any tilt, inside the receiver,
// whatever the depth: a depth of 0.10 spans 0.010 down to -0.120. `pistolGrip` also selects the
// curved, matte magazine.
GameObject* BuildMagazine(World& world, Transform* root, const RifleLooks& d) {
  // A long box magazine curves forward a little; a bolt rifle's barely shows below the stock.
  const Vector3 euler = d.pistolGrip ? Vector3{-12, 0, 0} : Vector3{0, 0, 0};
  return AddPart(world, root, "magazine", Primitives::Box(), d.pistolGrip ? kMatte : d.metal,
                 {0, -0.005f - d.magazineDepth / 2, 0.15f}, {0.036f, d.magazineDepth + 0.03f, 0.085f}, euler);
}

// ---- the drawn rifle ----

// A generated model hung on `parent` as a child of its own, so the part objects keep their
// names, places and scales whatever the art is. A missing model (logged by the library) leaves
// the rifle without that group rather than without the rifle.
GameObject* HangArt(World& world, Transform* parent, const std::string& name, const std::string& model,
                    MaterialKind material) {
  const ArtModel* art = FindArtModel(model);
  if (!art) return nullptr;
  GameObject* object = world.CreateObject(name, parent);
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = art->mesh;
  renderer->lods = art->lods;
  renderer->material = material;
  // The rifle floats at the eye, drawn by its own camera: a shadow of it on the ground would be
  // a rifle the world's cameras never show.
  renderer->castsShadow = false;
  return object;
}

// Every primitive of the model stops drawing but the scope's glass; the objects stay.
void HidePrimitives(GameObject& object) {
  if (auto* renderer = object.GetComponent<MeshRenderer>(); renderer && object.name != "scope_lens") renderer->mesh = {};
  for (Transform* child : object.transform().children()) HidePrimitives(child->gameObject());
}

// The primitives stay as the rifle's skeleton (every name the clips, the shop and the console
// use), drawn no more; the generated models of rifle `number` draw instead: its furniture as
// wood or matte synthetic, its steel, scope, bolt and magazine with a sharp highlight. The
// scope's front glass stays the unlit primitive, so it still glints.
void DressWithArt(World& world, GameObject& root, int number) {
  HidePrimitives(root);
  const std::string rifle = "rifles/rifle" + std::to_string(number);
  Transform* r = &root.transform();
  if (Transform* body = r->Find("body")) {
    HangArt(world, body, "stock_art", rifle + "_stock", MaterialKind::Lit);
    HangArt(world, body, "metal_art", rifle + "_metal", MaterialKind::Glossy);
    if (Transform* scope = body->Find("scope")) HangArt(world, scope, "scope_art", rifle + "_scope", MaterialKind::Glossy);
  }
  if (Transform* bolt = r->Find("bolt")) HangArt(world, bolt, "bolt_art", rifle + "_bolt", MaterialKind::Glossy);
  // The magazine's object is its scaled box: the model hangs under it unscaled again.
  if (Transform* magazine = r->Find("magazine"))
    if (GameObject* art = HangArt(world, magazine, "magazine_art", rifle + "_magazine", MaterialKind::Glossy))
      art->transform().localScale = Vector3(1) / magazine->localScale;
}

// Where the gloved hands hold each rifle, body space: the right hand round the wrist (its
// forefinger on the trigger) or, turned upright, round a pistol grip; the left under the forend.
const Vector3 kWristHold{0, 0, -0.012f}, kPistolGripHold{0, -0.05f, -0.02f}, kForendHold{0, 0.004f, 0.34f};
constexpr float kPistolGripTurn = -72;  // degrees of pitch: the hand's fingers round the raked grip
// The knob's middle on the bolt, as the bolt recipes shape it.
const Vector3 kBoltKnob{0.066f, -0.024f, 0.01f};

BoltHand HandsFor(const RifleLooks& d) {
  return {d.pistolGrip ? kPistolGripHold : kWristHold, kBoltPivot, kBoltKnob};
}

// The gloved hands and sleeves on the held rifle's body.
void AddHands(World& world, GameObject& root, const RifleLooks& d) {
  Transform* body = root.transform().Find("body");
  if (!body) return;
  if (GameObject* right = HangArt(world, body, "hand_right", "rifles/hand_right", MaterialKind::Lit)) {
    right->transform().localPosition = HandsFor(d).grip;
    if (d.pistolGrip) right->transform().localRotation = Euler({kPistolGripTurn, 0, 0});
  }
  if (GameObject* left = HangArt(world, body, "hand_left", "rifles/hand_left", MaterialKind::Lit))
    left->transform().localPosition = kForendHold;
}

// Reaches only the children present at the time of the call, so it has to run after the whole
// model is built.
void SetLayer(GameObject& object, int layer) {
  object.layer = layer;
  for (Transform* child : object.transform().children()) SetLayer(child->gameObject(), layer);
}

// The flame: a star facing back along the bore (the eye looks nearly along it) and two crossed
// tongues along it, white-hot in the middle and orange at the tips; both windings, so it shows
// from any side. Made once and shared.
MeshRef FlameMesh() {
  static const MeshRef mesh = [] {
    auto flame = std::make_shared<Mesh>();
    flame->name = "muzzle flame";
    const Color hot{1.0f, 0.97f, 0.82f, 1}, tip{1.0f, 0.62f, 0.22f, 1};
    auto add = [&](Vector3 p, Color c) {
      flame->vertices.push_back({p, {0, 0, -1}, c});
      return static_cast<std::uint32_t>(flame->vertices.size() - 1);
    };
    auto both = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
      flame->indices.insert(flame->indices.end(), {a, b, c, a, c, b});
    };
    // The star: eight points, long and short by turns.
    const std::uint32_t middle = add({0, 0, 0.005f}, hot);
    constexpr int kPoints = 16;
    std::uint32_t first = 0;
    for (int i = 0; i < kPoints; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kPoints;
      const float reach = i % 2 ? 0.025f : (i % 4 ? 0.065f : 0.09f);
      const std::uint32_t v = add({reach * std::cos(angle), reach * std::sin(angle), 0.01f}, i % 2 ? hot : tip);
      if (i == 0) first = v;
    }
    for (int i = 0; i < kPoints; ++i)
      both(middle, first + static_cast<std::uint32_t>(i), first + static_cast<std::uint32_t>((i + 1) % kPoints));
    // The tongues, out along the bore.
    for (const Vector3 across : {Vector3(0.03f, 0, 0), Vector3(0, 0.03f, 0)}) {
      const std::uint32_t a = add(-across, tip), b = add(across, tip), c = add({0, 0, 0.22f}, tip), d = add({0, 0, 0}, hot);
      both(a, d, c);
      both(d, b, c);
    }
    flame->ComputeBounds();
    return MeshRef(flame);
  }();
  return mesh;
}

// The smoke: slow grey particles that swell, rise a little and drift with the wind.
BurstLook SmokeLook() {
  BurstLook look;
  look.name = "muzzle smoke";
  look.colour = {0.80f, 0.80f, 0.78f, 0.45f};
  look.colourVariation = 0.06f;
  look.count = 10;
  look.size = 0.07f;
  look.growth = 5;
  look.speed = 1.2f;
  look.spread = 0.5f;
  look.gravity = -0.15f;  // warm: it rises
  look.drag = 2.5f;
  look.life = 1.6f;
  return look;
}

}  // namespace

void MuzzleFlash::Start() {
  if (const Gun* gun = GetComponent<Gun>()) lastShot_ = gun->timefire;
}

void MuzzleFlash::LateUpdate() {
  GameObject* star = flame.get();
  if (star && framesLeft_ > 0 && --framesLeft_ == 0) star->SetActive(false);
  const Gun* gun = GetComponent<Gun>();
  GameObject* part = body.get();
  if (!gun || !part || gun->timefire == lastShot_) return;
  lastShot_ = gun->timefire;
  shots_ += 1;
  if (star) {
    // Each flash turned another way about the bore, by a fixed step: not the game's random
    // numbers, which the animals draw from.
    star->transform().localRotation = Euler({0, 0, 47.0f * static_cast<float>(shots_)});
    star->SetActive(true);
    framesLeft_ = kFrames;
  }
  const Transform& t = part->transform();
  const Vector3 mouth = Vector3(t.localToWorldMatrix() * Vector4(muzzle, 1));
  Effects().Puff(SmokeLook(), mouth, t.forward(), RenderSettings().wind * 0.8f);
}

MuzzleFlash* AddMuzzleFlash(GameObject& rifle, const RifleLooks& looks) {
  auto* flash = rifle.AddComponent<MuzzleFlash>();
  // The brake's mouth is a little beyond the barrel's.
  flash->muzzle = {0, kBoreHeight, MuzzleDistance(looks) + (looks.muzzleBrake ? 0.062f : 0.01f)};
  if (Transform* body = rifle.transform().Find("body")) {
    flash->body = &body->gameObject();
    GameObject* star = rifle.world().CreateObject("muzzle_flash", body);
    star->layer = body->gameObject().layer;
    star->transform().localPosition = flash->muzzle;
    auto* renderer = star->AddComponent<MeshRenderer>();
    renderer->mesh = FlameMesh();
    renderer->material = MaterialKind::Unlit;  // light of its own
    renderer->castsShadow = false;
    star->SetActive(false);
    flash->flame = star;
  }
  return flash;
}

GameObject* BuildRifleModel(World& world, Transform* parent, int number) {
  const RifleRecord* rifle = FindRifle(std::clamp(number, 1, kRifleCount));
  if (!rifle) return nullptr;
  GameObject* root = world.CreateObject("Rifle" + std::to_string(number), parent);
  BuildBody(world, &root->transform(), rifle->looks);
  BuildBolt(world, &root->transform(), rifle->looks);
  BuildMagazine(world, &root->transform(), rifle->looks);
  if (ArtDrawn()) DressWithArt(world, *root, std::clamp(number, 1, kRifleCount));
  return root;
}

Gun* BuildRifle(World& world, Transform* parent, int number, const RifleWiring& wiring) {
  const RifleRecord* rifle = FindRifle(std::clamp(number, 1, kRifleCount));
  GameObject* root = BuildRifleModel(world, parent, number);
  if (!rifle || !root) return nullptr;
  const bool drawn = ArtDrawn();
  if (drawn) AddHands(world, *root, rifle->looks);
  SetLayer(*root, kRifleLayer);

  root->AddComponent<AudioSource>();
  auto* animation = root->AddComponent<Animation>();
  const BoltHand hand = HandsFor(rifle->looks);
  for (AnimationClip& clip : MakeRifleClips(drawn ? &hand : nullptr)) animation->AddClip(std::move(clip));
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
  if (drawn) AddMuzzleFlash(*root, rifle->looks);
  return gun;
}

// A failed rifle is skipped rather than stored as null, so callers can use each entry unchecked.
// Entry n - 1 is rifle n only while no earlier one was skipped.
std::vector<Gun*> BuildRifles(World& world, Transform* parent, const RifleWiring& wiring) {
  std::vector<Gun*> rifles;
  for (int n = 1; n <= kRifleCount; ++n)
    if (Gun* gun = BuildRifle(world, parent, n, wiring)) rifles.push_back(gun);
  return rifles;
}

}  // namespace content
