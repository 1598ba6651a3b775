/*
 * Builds the game's animals out of coloured primitive parts, gives them hit zones, sounds and
 * animation clips, and sets each one on the terrain with the points it walks between. The shape
 * tables drive the builders, which hang the parts under "model/pose" on named pivots. Clip tracks
 * address those pivots by path, so the part lists here must name what the builders make, and the
 * loaders refuse a clip that moves anything else. Loaded clips sit in one shared book that is
 * replaced as a whole. BuildAnimal assembles the object, and AnimalPlacement::Awake later moves it
 * and its markers to their places.
 */
#include "content/AnimalModels.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "content/DesignerData.h"
#include "content/HuntingGrounds.h"
#include "content/Scenery.h"
#include "content/Sounds.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"

using namespace rl;

namespace content {
namespace {

// ---- the kinds' shapes, in the model's unit space (one unit is `size` world units) ----

struct FourLegged {
  float size;               // world units per model unit: about the nose-to-tail length
  float hip;                // leg length, the height of the hips and shoulders
  float legWidth;
  Vector3 body;             // trunk width, height, length
  float neckLength, neckTilt, neckWidth;  // the tilt leans the neck forward from upright, degrees
  Vector3 head;             // width, height, length
  float snout;              // length of the muzzle in front of the head
  float tailLength, tailWidth, tailPitch;  // a negative pitch lets the tail hang
  Color coat, belly, dark;
};

// As a worked case, the lion's trunk is centred at 0.40 + 0.25 / 2 = 0.525 and its back lies at
// 0.65 model units, which the scale of 2.3 turns into about 1.5 world units.
constexpr FourLegged kLion{2.3f, 0.40f, 0.075f, {0.24f, 0.25f, 0.62f}, 0.20f, 40, 0.13f, {0.17f, 0.16f, 0.20f}, 0.08f,
                           0.42f, 0.025f, -55, {0.80f, 0.60f, 0.32f, 1}, {0.88f, 0.75f, 0.50f, 1}, {0.35f, 0.20f, 0.08f, 1}};
constexpr FourLegged kWolf{1.6f, 0.40f, 0.055f, {0.19f, 0.21f, 0.56f}, 0.18f, 50, 0.12f, {0.14f, 0.13f, 0.15f}, 0.14f,
                           0.33f, 0.065f, -35, {0.50f, 0.50f, 0.49f, 1}, {0.84f, 0.82f, 0.78f, 1}, {0.20f, 0.20f, 0.21f, 1}};
constexpr FourLegged kStag{2.1f, 0.52f, 0.05f, {0.19f, 0.24f, 0.56f}, 0.30f, 25, 0.10f, {0.12f, 0.12f, 0.19f}, 0.10f,
                           0.07f, 0.05f, -30, {0.52f, 0.33f, 0.18f, 1}, {0.90f, 0.86f, 0.78f, 1}, {0.20f, 0.13f, 0.08f, 1}};
constexpr FourLegged kBear{2.6f, 0.30f, 0.12f, {0.34f, 0.36f, 0.60f}, 0.14f, 62, 0.21f, {0.24f, 0.22f, 0.20f}, 0.10f,
                           0.05f, 0.05f, -20, {0.30f, 0.19f, 0.10f, 1}, {0.36f, 0.24f, 0.14f, 1}, {0.12f, 0.08f, 0.05f, 1}};
// The tail length of 0 is what selects the white puff in BuildFourLegged and "tail/puff" in
// FourLeggedParts.
constexpr FourLegged kRabbit{0.75f, 0.16f, 0.07f, {0.30f, 0.30f, 0.50f}, 0.08f, 20, 0.14f, {0.22f, 0.21f, 0.25f}, 0.06f,
                             0.0f, 0.0f, 0, {0.68f, 0.56f, 0.40f, 1}, {0.92f, 0.90f, 0.86f, 1}, {0.30f, 0.24f, 0.18f, 1}};
constexpr FourLegged kBoar{1.7f, 0.28f, 0.075f, {0.27f, 0.33f, 0.62f}, 0.10f, 72, 0.22f, {0.20f, 0.20f, 0.20f}, 0.15f,
                           0.16f, 0.02f, -60, {0.34f, 0.27f, 0.22f, 1}, {0.38f, 0.31f, 0.26f, 1}, {0.13f, 0.10f, 0.08f, 1}};

// The default also catches the birds, which would come out shaped as boars, so callers test IsBird
// before they ask.
const FourLegged& ShapeOf(AnimalKind kind) {
  switch (kind) {
    case AnimalKind::Lion: return kLion;
    case AnimalKind::Wolf: return kWolf;
    case AnimalKind::Stag: return kStag;
    case AnimalKind::Bear: return kBear;
    case AnimalKind::Rabbit: return kRabbit;
    default: return kBoar;
  }
}

// Shared by several kinds: a change shows on the stag's tail and rump, the rabbit's puff, the
// boar's tusks and the duck's ring.
constexpr Color kWhite{0.93f, 0.92f, 0.88f, 1};
constexpr Color kAntler{0.86f, 0.80f, 0.64f, 1};
constexpr Color kLionMane{0.47f, 0.25f, 0.08f, 1};
constexpr Color kBearMuzzle{0.55f, 0.42f, 0.30f, 1};
constexpr Color kPinkSnout{0.55f, 0.40f, 0.38f, 1};
constexpr Color kBeakYellow{0.95f, 0.75f, 0.15f, 1};
constexpr Color kBillOrange{0.95f, 0.55f, 0.12f, 1};

// An unanimated pivot that parts hang from and clips turn.
GameObject* Pivot(World& world, Transform* parent, const char* name, Vector3 position, Vector3 degrees = {}) {
  GameObject* pivot = world.CreateObject(name, parent);
  pivot->transform().localPosition = position;
  pivot->transform().localRotation = Euler(degrees);
  return pivot;
}

// The four-legged kinds. Pivots are never scaled, so a turned pivot never shears its parts.
void BuildFourLegged(World& world, Transform* pose, AnimalKind kind, const FourLegged& k) {
  const Vector3 b = k.body;
  // The trunk's centre, so that its underside rests at hip height, where the legs begin.
  const float bodyY = k.hip + b.y / 2;
  const bool rabbit = kind == AnimalKind::Rabbit;
  const bool round = rabbit || kind == AnimalKind::Bear;  // a furred, rounded trunk
  AddPart(world, pose, "body", round ? Primitives::Sphere() : Primitives::Box(), k.coat, {0, bodyY, 0}, b);
  // The box reaches 0.53 of the trunk's height below the centre, the trunk itself 0.5. On the lion
  // it therefore shows 0.0075 units below the coat, and the two undersides never share a plane and
  // flicker.
  if (!rabbit)  // the pale underside
    AddPart(world, pose, "belly", Primitives::Box(), k.belly, {0, bodyY - b.y * 0.38f, 0}, {b.x * 0.9f, b.y * 0.3f, b.z * 0.85f});

  // Legs hang from their hips; a rabbit's hind legs are long haunches folded under it.
  Transform* legs = &Pivot(world, pose, "legs", {})->transform();
  // Sets a leg's outer face flush with the trunk's side: for the lion 0.12 - 0.0375 = 0.0825.
  const float legX = b.x / 2 - k.legWidth / 2, legZ = b.z / 2 - k.legWidth * 1.2f;
  const struct {
    const char* name;
    float x, z;
    bool hind;
  } legSpots[] = {{"leg_fl", -legX, legZ, false}, {"leg_fr", legX, legZ, false}, {"leg_bl", -legX, -legZ, true}, {"leg_br", legX, -legZ, true}};
  for (const auto& spot : legSpots) {
    // The pivot sits at the hip and the leg's parts lie below it, so a clip that turns the pivot
    // swings the whole leg from its top.
    Transform* leg = &Pivot(world, legs, spot.name, {spot.x, k.hip, spot.z})->transform();
    const float width = rabbit && spot.hind ? k.legWidth * 1.6f : k.legWidth;
    // The upper part spans 0 to 0.6 of the leg and the lower part 0.56 to 1.0. The overlap hides
    // the joint, and the foot ends exactly at the height of the root's origin.
    AddPart(world, leg, "upper", Primitives::Box(), k.coat, {0, -k.hip * 0.3f, 0}, {width, k.hip * 0.6f, width * 1.2f});
    AddPart(world, leg, "lower", Primitives::Box(), k.dark, {0, -k.hip * 0.78f, rabbit && spot.hind ? -0.05f : 0},
            {width * 0.8f, k.hip * 0.44f, rabbit && spot.hind ? 0.2f : width});
  }

  // The neck leans forward from the shoulders; the head is levelled again on its top.
  Transform* neck = &Pivot(world, pose, "neck", {0, bodyY + b.y * 0.2f, b.z / 2 - k.neckWidth * 0.4f}, {k.neckTilt, 0, 0})->transform();
  // The box is longer than the neck by half its width, a quarter at each end, so it sinks into the
  // trunk and the skull and leaves no gap where the neck is tilted.
  AddPart(world, neck, "throat", Primitives::Box(), k.coat, {0, k.neckLength / 2, 0}, {k.neckWidth, k.neckLength + k.neckWidth * 0.5f, k.neckWidth});
  // A child of the neck, so a clip that turns the neck carries the head along; the opposite tilt
  // levels it in the resting pose alone.
  Transform* head = &Pivot(world, neck, "head", {0, k.neckLength, 0}, {-k.neckTilt, 0, 0})->transform();
  const Vector3 h = k.head;
  AddPart(world, head, "skull", Primitives::Box(), k.coat, {0, 0, h.z * 0.2f}, h);
  // The skull is centred at 0.2 of its length and so ends at 0.7, where the muzzle starts. For the
  // wolf the muzzle's centre is 0.105 + 0.07 = 0.175, and the nose sits at its end, 0.245.
  const float snoutZ = h.z * 0.7f + k.snout / 2;
  const Color snoutColor = kind == AnimalKind::Bear ? kBearMuzzle : kind == AnimalKind::Boar ? k.coat : k.coat;
  AddPart(world, head, "snout", Primitives::Box(), snoutColor, {0, -h.y * 0.18f, snoutZ}, {h.x * 0.55f, h.y * 0.5f, k.snout});
  AddPart(world, head, "nose", Primitives::Box(), kind == AnimalKind::Boar ? kPinkSnout : k.dark,
          {0, -h.y * 0.12f, snoutZ + k.snout / 2}, {h.x * (kind == AnimalKind::Boar ? 0.5f : 0.3f), h.y * 0.3f, 0.02f});

  // Ears: tall and upright on a rabbit, pointed on a wolf, round on a bear and a lion.
  for (float side : {-1.0f, 1.0f}) {
    // The side's sign mirrors the position and the roll, so one set of numbers serves both ears.
    const char* name = side < 0 ? "ear_l" : "ear_r";
    switch (kind) {
      case AnimalKind::Rabbit:
        // The ear is 0.36 tall and centred 0.17 above the skull's top, so its foot stays 0.01
        // inside the skull.
        AddPart(world, head, name, Primitives::Box(), k.coat, {side * h.x * 0.22f, h.y * 0.5f + 0.17f, -h.z * 0.1f},
                {0.06f, 0.36f, 0.025f}, {-12, 0, side * -8});
        break;
      case AnimalKind::Bear:
      case AnimalKind::Lion:
        AddPart(world, head, name, Primitives::Sphere(8), k.dark, {side * h.x * 0.4f, h.y * 0.5f, 0}, {0.07f, 0.07f, 0.03f});
        break;
      default:
        AddPart(world, head, name, Primitives::Cone(6), k.dark, {side * h.x * 0.32f, h.y * 0.45f, -h.z * 0.05f},
                {0.055f, 0.11f, 0.03f}, {0, 0, side * -15});
    }
  }

  // The tail hangs from the rump.
  if (k.tailLength > 0) {
    // The tail's box runs backwards from this pivot, so a turn of the pivot swings it from the
    // rump and not about its own middle.
    Transform* tail = &Pivot(world, pose, "tail", {0, bodyY + b.y * 0.3f, -b.z / 2}, {k.tailPitch, 0, 0})->transform();
    const Color tailColor = kind == AnimalKind::Stag ? kWhite : k.coat;
    AddPart(world, tail, "tail_mesh", Primitives::Box(), tailColor, {0, 0, -k.tailLength / 2}, {k.tailWidth, k.tailWidth, k.tailLength});
    if (kind == AnimalKind::Lion)
      AddPart(world, tail, "tuft", Primitives::Sphere(8), kLionMane, {0, 0, -k.tailLength}, {0.07f, 0.07f, 0.09f});
  } else {
    // The pivot carries the same name as a long tail's, so a shared clip's "tail" track fits the
    // rabbit too.
    Transform* tail = &Pivot(world, pose, "tail", {0, bodyY + b.y * 0.1f, -b.z / 2})->transform();
    AddPart(world, tail, "puff", Primitives::Sphere(8), kWhite, {0, 0, -0.02f}, {0.13f, 0.13f, 0.12f});
  }

  // What tells the kinds apart at a distance.
  switch (kind) {
    case AnimalKind::Lion:  // a dark mane around the neck and the back of the head
      // Hung from the neck, not the trunk, so it moves with the lion's head and neck.
      AddPart(world, neck, "mane", Primitives::Sphere(10), kLionMane, {0, k.neckLength * 0.7f, 0.01f}, {0.33f, 0.36f, 0.28f});
      break;
    case AnimalKind::Wolf:  // a pale ruff under the throat
      AddPart(world, neck, "ruff", Primitives::Box(), k.belly, {0, k.neckLength * 0.35f, k.neckWidth * 0.35f},
              {k.neckWidth * 0.9f, k.neckLength * 0.9f, k.neckWidth * 0.5f});
      break;
    case AnimalKind::Stag: {  // branching antlers and a white rump
      // The plate is 0.02 thick and centred 0.005 behind the trunk, so 0.015 of it stands out and
      // the white is not buried in the coat.
      AddPart(world, pose, "rump", Primitives::Box(), kWhite, {0, bodyY + b.y * 0.05f, -b.z / 2 - 0.005f}, {b.x * 0.8f, b.y * 0.7f, 0.02f});
      Transform* antlers = &Pivot(world, head, "antlers", {0, h.y / 2, -h.z * 0.1f})->transform();
      for (float side : {-1.0f, 1.0f}) {
        Transform* beam = &Pivot(world, antlers, side < 0 ? "beam_l" : "beam_r", {side * h.x * 0.25f, 0, 0}, {-25, 0, side * -35})->transform();
        AddPart(world, beam, "main", Primitives::Cylinder(6), kAntler, {0, 0.22f, 0}, {0.032f, 0.22f, 0.032f});
        // Three tines at 0.12, 0.24 and 0.36 up the beam. They share one name, which is why
        // FourLeggedParts lists a single "/tine" path for each beam.
        for (int tine = 0; tine < 3; ++tine) {
          const float at = 0.12f + 0.12f * static_cast<float>(tine);
          AddPart(world, beam, "tine", Primitives::Cylinder(5), kAntler, {side * -0.02f, at, 0.05f}, {0.024f, 0.075f, 0.024f},
                  {55, 0, side * 15});
        }
      }
      break;
    }
    case AnimalKind::Bear:  // the shoulder hump
      AddPart(world, pose, "hump", Primitives::Sphere(10), k.coat, {0, bodyY + b.y * 0.35f, b.z * 0.22f}, {b.x * 0.95f, b.y * 0.7f, b.z * 0.45f});
      break;
    case AnimalKind::Boar:  // a bristled ridge and white tusks
      // Centred on the line of the back, so half of its 0.07 height shows above the trunk.
      AddPart(world, pose, "ridge", Primitives::Box(), k.dark, {0, bodyY + b.y * 0.5f, b.z * 0.1f}, {0.05f, 0.07f, b.z * 0.75f});
      for (float side : {-1.0f, 1.0f})
        AddPart(world, head, side < 0 ? "tusk_l" : "tusk_r", Primitives::Cone(5), kWhite,
                {side * h.x * 0.32f, -h.y * 0.2f, snoutZ + k.snout * 0.2f}, {0.04f, 0.12f, 0.04f}, {-20, 0, side * -20});
      break;
    default:
      break;
  }
}

// The birds: the root's origin is the bottom of the body.
struct BirdShape {
  // World units per model unit, as for the four-legged kinds; the lengths below are in model
  // units.
  float size;
  Vector3 body;                   // width, height, length
  float wingLength, wingWidth;    // each wing
  float headSize;
  Color body1, chest, head, wing, wingTip, beak, tail;
};

// Each wing starts 0.4 × 0.22 = 0.088 from the middle and is 1.0 long, so the span is 2.176 model
// units, or about 2.8 world units at the scale of 1.3.
constexpr BirdShape kEagle{1.3f, {0.22f, 0.20f, 0.55f}, 1.0f, 0.32f, 0.14f,
                           {0.30f, 0.20f, 0.11f, 1}, {0.26f, 0.17f, 0.10f, 1}, {0.94f, 0.93f, 0.90f, 1},
                           {0.28f, 0.19f, 0.11f, 1}, {0.12f, 0.09f, 0.06f, 1}, kBeakYellow, {0.94f, 0.93f, 0.90f, 1}};
constexpr BirdShape kDuck{0.75f, {0.30f, 0.25f, 0.55f}, 0.45f, 0.22f, 0.17f,
                          {0.55f, 0.52f, 0.46f, 1}, {0.42f, 0.24f, 0.14f, 1}, {0.08f, 0.40f, 0.18f, 1},
                          {0.48f, 0.45f, 0.40f, 1}, {0.15f, 0.25f, 0.60f, 1}, kBillOrange, {0.15f, 0.13f, 0.12f, 1}};

void BuildBird(World& world, Transform* pose, AnimalKind kind, const BirdShape& k) {
  const Vector3 b = k.body;
  // Half the body's height, which puts the bottom of the body at 0, the origin that BuildAnimal's
  // box and a landing rely on.
  const float bodyY = b.y / 2;
  AddPart(world, pose, "body", Primitives::Sphere(12), k.body1, {0, bodyY, 0}, b);
  AddPart(world, pose, "chest", Primitives::Sphere(10), k.chest, {0, bodyY, b.z * 0.25f}, {b.x * 0.95f, b.y * 0.9f, b.z * 0.45f});
  // The neck's tilt of -30 degrees is undone by the head's 30, so the head is level while the neck
  // leans.
  Transform* neck = &Pivot(world, pose, "neck", {0, bodyY + b.y * 0.2f, b.z * 0.4f}, {-30, 0, 0})->transform();
  Transform* head = &Pivot(world, neck, "head", {0, k.headSize * 0.8f, 0}, {30, 0, 0})->transform();
  AddPart(world, neck, "throat", Primitives::Box(), kind == AnimalKind::Eagle ? k.head : k.head, {0, k.headSize * 0.4f, 0},
          {k.headSize * 0.55f, k.headSize, k.headSize * 0.55f});
  AddPart(world, head, "skull", Primitives::Sphere(10), k.head, {0, 0, 0}, {k.headSize, k.headSize, k.headSize * 1.15f});
  if (kind == AnimalKind::Eagle)  // a hooked yellow beak
    AddPart(world, head, "beak", Primitives::Cone(6), k.beak, {0, -0.01f, k.headSize * 0.5f}, {0.05f, 0.11f, 0.05f}, {100, 0, 0});
  else {  // a flat bill and a white ring
    AddPart(world, head, "bill", Primitives::Box(), k.beak, {0, -0.02f, k.headSize * 0.62f}, {0.08f, 0.03f, 0.11f});
    AddPart(world, neck, "ring", Primitives::Box(), kWhite, {0, 0.01f, 0}, {k.headSize * 0.6f, 0.02f, k.headSize * 0.6f});
  }
  // An unturned pivot over both wings, so a clip can move them together through "wings" or one at
  // a time through "wings/wing_l" and "wings/wing_r".
  Transform* wings = &Pivot(world, pose, "wings", {})->transform();
  for (float side : {-1.0f, 1.0f}) {
    Transform* wing = &Pivot(world, wings, side < 0 ? "wing_l" : "wing_r", {side * b.x * 0.4f, bodyY + b.y * 0.25f, b.z * 0.05f})->transform();
    // The inner part covers 0 to 0.7 of the wing's length and the tip 0.7 to 1.0, so they meet
    // without a gap. Both hang from the wing's root, where a flap turns them.
    AddPart(world, wing, "inner", Primitives::Box(), k.wing, {side * k.wingLength * 0.35f, 0, 0}, {k.wingLength * 0.7f, 0.03f, k.wingWidth});
    AddPart(world, wing, "tip", Primitives::Box(), k.wingTip, {side * k.wingLength * 0.85f, 0, -k.wingWidth * 0.1f},
            {k.wingLength * 0.3f, 0.025f, k.wingWidth * 0.8f});
  }
  Transform* tail = &Pivot(world, pose, "tail", {0, bodyY + b.y * 0.1f, -b.z * 0.45f})->transform();
  AddPart(world, tail, "fan", Primitives::Box(), k.tail, {0, 0, -b.z * 0.18f}, {b.x * 0.9f, 0.03f, b.z * 0.38f});
  Transform* legs = &Pivot(world, pose, "legs", {0, b.y * 0.2f, -b.z * 0.05f})->transform();
  for (float side : {-1.0f, 1.0f})
    AddPart(world, legs, side < 0 ? "leg_l" : "leg_r", Primitives::Box(), k.beak, {side * b.x * 0.2f, -b.y * 0.15f, 0}, {0.025f, b.y * 0.3f, 0.025f});
}

// One file serves all kinds of a body plan. A track in it must therefore fit each of those kinds,
// not just the one it was made for.
const char* ClipFile(AnimalKind kind) { return IsBird(kind) ? "birds.json" : "four_legged.json"; }

// Where a marker of the staging rule stands, before it is set on the ground.
Vector3 MarkerPoint(int marker, Vector3 s, Vector3 p) {
  // The level direction from the player's point p to the animal's point s, along which the animal
  // flees.
  Vector3 away = s - p;
  away.y = 0;
  // With the two points above one another there is no direction to normalise, and dividing by a
  // zero length would spread NaN into the positions; +z stands in.
  away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vector3(0, 0, 1);
  const Vector3 right = glm::cross(Vector3(0, 1, 0), away);
  // Markers 0 to 3 are the waypoints: the corners, in order round the edge, of a square 30 units
  // wide with the animal in its middle.
  if (marker < 4) {
    const float corners[4][2] = {{-15, 15}, {15, 15}, {15, -15}, {-15, -15}};
    return s + Vector3(corners[marker][0], 0, corners[marker][1]);
  }
  // Markers 4 to 8 are the approach, at 1/6 to 5/6 of the way to the player. From 60 units off
  // they lie 10, 20, 30, 40 and 50 units along, so the last one still stops short of the player.
  if (marker < 9) return glm::mix(s, p, static_cast<float>(marker - 3) / 6);
  // Markers 9 to 11 are the escape, 20, 40 and 60 units further from the player. The middle one
  // lies 10 units to the side, which bends the path.
  const int e = marker - 9;
  return s + away * (20.0f * static_cast<float>(e + 1)) + (e == 1 ? right * 10.0f : Vector3(0));
}

}  // namespace

// The names are indexed by the enumerator's value, so their order must match AnimalKind's. They
// also name the prefabs and each kind's own clip file, so renaming one here means renaming that
// file.
const char* KindName(AnimalKind kind) {
  static constexpr const char* kNames[] = {"lion", "wolf", "stag", "bear", "rabbit", "boar", "eagle", "duck"};
  return kNames[static_cast<std::size_t>(kind)];
}

bool IsBird(AnimalKind kind) { return kind == AnimalKind::Eagle || kind == AnimalKind::Duck; }

// Each kind's death sound; the default stands for the duck, so a new kind without a case would die
// with a duck's call.
AudioClip DeathCall(AnimalKind kind) {
  switch (kind) {
    case AnimalKind::Lion: return sounds::DeathLion;
    case AnimalKind::Wolf: return sounds::DeathWolf;
    case AnimalKind::Stag: return sounds::DeathStag;
    case AnimalKind::Bear: return sounds::DeathBear;
    case AnimalKind::Rabbit: return sounds::DeathRabbit;
    case AnimalKind::Boar: return sounds::DeathBoar;
    case AnimalKind::Eagle: return sounds::DeathEagle;
    default: return sounds::DeathDuck;
  }
}

// ---- Clips ----

namespace {

// The clip a kind plays when it wakes, before a controller asks for another.
const char* WakingClip(AnimalKind kind) {
  // Each name returned here is also listed in ClipsPlayed for its kind, so a clip set that lacks
  // it is refused at loading.
  switch (kind) {
    case AnimalKind::Eagle: return "flyNormal";
    case AnimalKind::Duck: return "fly";
    case AnimalKind::Rabbit: return "idle1";
    default: return "idle";
  }
}

// The parts below "model/pose" of a four-legged kind, as BuildFourLegged makes them.
std::vector<std::string> FourLeggedParts(AnimalKind kind) {
  // Kept by hand in step with BuildFourLegged. TracksFit trusts this list and not the built
  // object: a part missing here makes a valid track fail, and one listed but not built lets a
  // track through that moves nothing.
  std::vector<std::string> parts = {"body", "legs", "neck", "neck/throat", "neck/head", "neck/head/skull",
                                    "neck/head/snout", "neck/head/nose", "neck/head/ear_l", "neck/head/ear_r", "tail"};
  // The empty suffix lists the pivot itself, so each leg gives three paths, such as "legs/leg_fl",
  // "legs/leg_fl/upper" and "legs/leg_fl/lower".
  for (const char* leg : {"leg_fl", "leg_fr", "leg_bl", "leg_br"})
    for (const char* below : {"", "/upper", "/lower"}) parts.push_back(std::string("legs/") + leg + below);
  if (kind != AnimalKind::Rabbit) parts.push_back("belly");
  if (ShapeOf(kind).tailLength > 0) parts.push_back("tail/tail_mesh");
  else parts.push_back("tail/puff");
  switch (kind) {
    case AnimalKind::Lion:
      parts.insert(parts.end(), {"tail/tuft", "neck/mane"});
      break;
    case AnimalKind::Wolf:
      parts.push_back("neck/ruff");
      break;
    case AnimalKind::Stag:
      parts.insert(parts.end(), {"rump", "neck/head/antlers"});
      for (const char* beam : {"neck/head/antlers/beam_l", "neck/head/antlers/beam_r"})
        for (const char* below : {"", "/main", "/tine"}) parts.push_back(std::string(beam) + below);
      break;
    case AnimalKind::Bear:
      parts.push_back("hump");
      break;
    case AnimalKind::Boar:
      parts.insert(parts.end(), {"ridge", "neck/head/tusk_l", "neck/head/tusk_r"});
      break;
    default:
      break;
  }
  return parts;
}

// The parts below "model/pose" of a bird, as BuildBird makes them.
std::vector<std::string> BirdParts(AnimalKind kind) {
  // The same contract as FourLeggedParts, here with BuildBird: a part renamed there has to be
  // renamed in this list too.
  std::vector<std::string> parts = {"body", "chest", "neck", "neck/head", "neck/throat", "neck/head/skull",
                                    "wings", "tail", "tail/fan", "legs", "legs/leg_l", "legs/leg_r"};
  for (const char* wing : {"wings/wing_l", "wings/wing_r"})
    for (const char* below : {"", "/inner", "/tip"}) parts.push_back(std::string(wing) + below);
  if (kind == AnimalKind::Eagle) parts.push_back("neck/head/beak");
  else parts.insert(parts.end(), {"neck/head/bill", "neck/ring"});
  return parts;
}

}  // namespace

// The names KindClips insists on, indexed by the kind's value. They are compared exactly, so the
// bear's "run" and "Run" are two clips and both must exist. A controller that starts playing a new
// clip needs it added here, or its absence goes unnoticed at loading.
const std::vector<std::string_view>& ClipsPlayed(AnimalKind kind) {
  // From the controllers of each kind (their beats, charges, flights and deaths) and WakingClip.
  static const std::array<std::vector<std::string_view>, std::size(kAnimalKinds)> kPlayed = {{
      {"idle", "walk", "run", "death", "clawsAttackCombo"},                                             // lion
      {"idle", "walk", "run", "idleLookAround", "idleNormal", "howl", "death", "standBite"},            // wolf
      {"idle", "walk", "run", "idle1", "idle2", "death"},                                               // stag
      {"idle", "walk", "run", "Run", "idle4Legs", "4LegsDeath", "2LegsBiteAttack", "die"},              // bear
      {"idle1", "run", "idle2", "death"},                                                               // rabbit
      {"idle", "walk", "idle1", "idle2", "death"},                                                      // boar
      {"flyNormal", "falling", "hitTheGround"},                                                         // eagle
      {"fly", "falling", "FallingToHitTheFloor"},                                                       // duck
  }};
  return kPlayed[static_cast<std::size_t>(kind)];
}

// Paths are relative to the animal's root, where the Animation component sits, so they begin with
// "model". The table for all kinds is made once, on the first call, and the returned reference
// stays valid for the rest of the run.
const std::vector<std::string>& PartPaths(AnimalKind kind) {
  static const std::array<std::vector<std::string>, std::size(kAnimalKinds)> kPaths = [] {
    std::array<std::vector<std::string>, std::size(kAnimalKinds)> paths;
    for (AnimalKind k : kAnimalKinds) {
      std::vector<std::string>& of = paths[static_cast<std::size_t>(k)];
      of = {"model", "model/pose"};
      for (const std::string& part : IsBird(k) ? BirdParts(k) : FourLeggedParts(k)) of.push_back("model/pose/" + part);
    }
    return paths;
  }();
  return kPaths[static_cast<std::size_t>(kind)];
}

namespace {

// The first track of clips (read from file) that moves no part of kind: "FILE: clips[C].tracks[T].part: …".
bool TracksFit(AnimalKind kind, const std::string& file, const std::vector<AnimationClip>& clips, std::string* error) {
  // Stops at the first track that fits no part, so one error is reported at a time; error may be
  // null when the caller wants just the verdict.
  const std::vector<std::string>& parts = PartPaths(kind);
  for (std::size_t c = 0; c < clips.size(); ++c)
    for (std::size_t t = 0; t < clips[c].tracks.size(); ++t) {
      const std::string& part = clips[c].tracks[t].part;
      if (std::find(parts.begin(), parts.end(), part) != parts.end()) continue;
      if (error)
        *error = file + ": clips[" + std::to_string(c) + "].tracks[" + std::to_string(t) + "].part: the " + KindName(kind) +
                 " has no part \"" + part + "\"";
      return false;
    }
  return true;
}


// A kind's clips from its shared file's clips (already read) and its own file, when it exists.
bool KindClips(AnimalKind kind, const std::string& folder, std::vector<AnimationClip> clips,
               std::vector<AnimationClip>& out, std::string* error) {
  // The shared file is checked against this kind's own parts. A "belly" track in four_legged.json
  // would fit five kinds and still be refused for the rabbit, which has no belly; such a track
  // belongs in a kind's own file.
  if (!TracksFit(kind, folder + ClipFile(kind), clips, error)) return false;
  const std::string own = folder + KindName(kind) + ".json";
  // A kind's own file is optional, but once it exists a fault in it fails the load instead of
  // falling back to the shared clips.
  const bool hasOwn = std::filesystem::exists(own);
  if (hasOwn) {
    std::vector<AnimationClip> overrides;
    if (!LoadAnimationClips(own, overrides, error) || !TracksFit(kind, own, overrides, error)) return false;
    // Where the shared file repeats a name, emplace keeps the first index, so an override replaces
    // that first clip.
    std::unordered_map<std::string, std::size_t> named;  // the shared clips by name
    for (std::size_t i = 0; i < clips.size(); ++i) named.emplace(clips[i].name, i);
    for (AnimationClip& clip : overrides) {
      // An override replaces the whole clip; its tracks are not merged with the shared ones. A
      // name the shared file lacks is added as a further clip.
      if (auto same = named.find(clip.name); same != named.end()) clips[same->second] = std::move(clip);
      else clips.push_back(std::move(clip));
    }
  }
  // Checked after the merge, so a clip such as the lion's "clawsAttackCombo" may come from either
  // file.
  for (std::string_view played : ClipsPlayed(kind))
    if (std::none_of(clips.begin(), clips.end(), [&](const AnimationClip& clip) { return clip.name == played; })) {
      if (error)
        *error = folder + ClipFile(kind) + ": clips: no clip \"" + std::string(played) + "\"" +
                 (hasOwn ? std::string(" (nor in ") + KindName(kind) + ".json)" : std::string()) + ", which the " +
                 KindName(kind) + " plays";
      return false;
    }
  // Reached only when all checks have passed, so a failure leaves out as it was. The clips are
  // appended, and what out already held stays in front of them.
  for (AnimationClip& clip : clips) out.push_back(std::move(clip));
  return true;
}

}  // namespace

// Loads a single kind and reads the shared file for it alone; for all kinds LoadAnimalClipBook
// saves the repeated reading.
bool LoadAnimalClips(AnimalKind kind, const std::string& assetsDir, std::vector<AnimationClip>& out, std::string* error) {
  const std::string folder = assetsDir + "/animals/";
  std::vector<AnimationClip> shared;
  if (!LoadAnimationClips(folder + ClipFile(kind), shared, error)) return false;
  return KindClips(kind, folder, std::move(shared), out, error);
}

bool LoadAnimalClipBook(const std::string& assetsDir, AnimalClipBook& book, std::string* error) {
  const std::string folder = assetsDir + "/animals/";
  // The shared files are read once each, not once for every kind that plays them.
  std::map<std::string, std::vector<AnimationClip>> sharedFiles;
  // Filled apart from the caller's book and moved over it at the end, so a fault in any kind
  // leaves the old book whole.
  AnimalClipBook fresh;
  for (AnimalKind kind : kAnimalKinds) {
    const std::string file = ClipFile(kind);
    auto shared = sharedFiles.find(file);
    if (shared == sharedFiles.end()) {
      std::vector<AnimationClip> clips;
      if (!LoadAnimationClips(folder + file, clips, error)) return false;
      shared = sharedFiles.emplace(file, std::move(clips)).first;
    }
    // The shared clips are passed as a copy, since KindClips changes its list and the next kind of
    // the same body plan needs the originals.
    if (!KindClips(kind, folder, shared->second, fresh.clips[static_cast<std::size_t>(kind)], error)) return false;
  }
  book = std::move(fresh);
  return true;
}

namespace {
// The one holder of the clips in use, empty until the first load. Being a local static, it is made
// at its first use and does not depend on the order in which globals are set up.
std::shared_ptr<const AnimalClipBook>& ClipsInUse() {
  static std::shared_ptr<const AnimalClipBook> book;
  return book;
}
}  // namespace

// Replaces the whole book or, on a fault, nothing. Whoever still holds the earlier book keeps it
// alive through its shared pointer, so animals already built from it are not disturbed.
bool UseAnimalClips(const std::string& assetsDir, std::string* error) {
  auto fresh = std::make_shared<AnimalClipBook>();
  if (!LoadAnimalClipBook(assetsDir, *fresh, error)) return false;
  ClipsInUse() = std::move(fresh);
  return true;
}

// Loads the default assets on first use and never returns null. After a failed load an empty book
// is kept, so the error is logged once and the files are not read again on each call; a later
// UseAnimalClips can still replace it.
std::shared_ptr<const AnimalClipBook> AnimalClips() {
  if (!ClipsInUse()) {
    std::string error;
    if (!UseAnimalClips(DefaultAssetsDir(), &error)) {
      Log(error);
      ClipsInUse() = std::make_shared<AnimalClipBook>();  // animals that hold their poses
    }
  }
  return ClipsInUse();
}

// ---- Building an animal ----

Animal BuildAnimal(World& world, AnimalKind kind, const std::string& name, Vector3 point,
                   const std::vector<AnimationClip>& clips, const AnimalHook& hook, bool staged) {
  // Everything up to EndBuild is one build: the parts, the components, the markers and whatever
  // the hook adds.
  world.BeginBuild();
  Animal animal;
  animal.kind = kind;
  animal.deathsound = DeathCall(kind);
  if (kind == AnimalKind::Wolf) animal.call = sounds::Howl;
  if (kind == AnimalKind::Wolf) animal.growl = sounds::GrowlWolf;
  if (kind == AnimalKind::Lion) animal.growl = sounds::GrowlLion;
  if (kind == AnimalKind::Bear) animal.growl = sounds::GrowlBear;
  GameObject* root = world.CreateObject(name);
  animal.root = root;
  // A provisional place: AnimalPlacement::Awake reads it back and moves a ground animal to the
  // terrain's height there.
  root->transform().localPosition = point;
  auto* placement = root->AddComponent<AnimalPlacement>();  // first, so it wakes before a controller
  placement->onGround = !IsBird(kind);
  placement->kind = kind;

  const bool bird = IsBird(kind);
  const float size = bird ? (kind == AnimalKind::Eagle ? kEagle.size : kDuck.size) : ShapeOf(kind).size;
  GameObject* model = world.CreateObject("model", &root->transform());
  // The scale sits on "model", below the root and above "pose". Clips and parts thus work in model
  // units, while components on the root, such as the box, must multiply by size themselves.
  model->transform().localScale = Vector3(size);
  Transform* pose = &world.CreateObject("pose", &model->transform())->transform();
  auto* box = root->AddComponent<BoxCollider>();
  if (bird) {
    const BirdShape& k = kind == AnimalKind::Eagle ? kEagle : kDuck;
    BuildBird(world, pose, kind, k);
    // The bottom of the box is the root's origin, so a landed bird rests with its origin on the ground.
    box->size = size * Vector3(k.body.x * 1.2f, k.body.y, k.body.z * 1.1f);
    box->center = {0, box->size.y / 2, 0};
  } else {
    const FourLegged& k = ShapeOf(kind);
    BuildFourLegged(world, pose, kind, k);
    // From the knees to the back; from the tail to the nose, except a stag's, whose head is its own zone.
    const float bottom = k.hip * 0.45f, back = k.hip + k.body.y;
    // The skull's top: the neck starts at 0.7 of the trunk's height and rises by the cosine of its
    // tilt. For the lion 0.40 + 0.175 + 0.153 + 0.08 gives about 0.81, above its back at 0.65, so
    // the box ends there.
    const float headTop = k.hip + k.body.y * 0.7f + k.neckLength * std::cos(glm::radians(k.neckTilt)) + k.head.y / 2;
    // The stag's box stops at the back, and below at the chest, so that it does not cover the
    // head's own zone and turn a head hit into a body hit.
    const float top = kind == AnimalKind::Stag ? back : std::max(back, headTop);
    const float rear = -k.body.z / 2 - 0.02f;
    // The neck reaches forward by the sine of its tilt. For the lion 0.31 + 0.129 + 0.14 + 0.08
    // gives about 0.66, which with the rear at -0.33 makes a box about 2.3 world units long.
    const float front = kind == AnimalKind::Stag ? k.body.z / 2 + 0.02f
                                                 : k.body.z / 2 + k.neckLength * std::sin(glm::radians(k.neckTilt)) + k.head.z * 0.7f + k.snout;
    box->size = size * Vector3(std::max(k.body.x, k.head.x) * 1.1f, top - bottom, front - rear);
    box->center = size * Vector3(0, (top + bottom) / 2, (front + rear) / 2);
  }
  animal.collider = box;
  // The low tier's patch of shade under the animal (the others draw its shadow from the sun).
  if (WindowDraws()) root->AddComponent<ContactShadow>()->radius = std::max(box->size.x, box->size.z) * 0.55f;
  // The hit zones carry a link to the root, so a hit on the stag's head, a separate object, still
  // leads to the whole animal.
  animal.body = root->AddComponent<Hit_Body>();
  animal.body->RootObject = root;
  animal.body->Sounds = {sounds::HitBody};
  if (kind == AnimalKind::Stag) {
    // The head zone rides on the head, so it follows the head down to the grass and up again.
    Transform* head = pose->Find("neck")->Find("head");
    GameObject* zone = world.CreateObject(name, head);
    const FourLegged& k = kStag;
    auto* headBox = zone->AddComponent<BoxCollider>();
    // No factor of size here, unlike the root's box: this object hangs below "model" and inherits
    // its scale.
    headBox->size = {k.head.x * 1.4f, k.head.y * 1.5f, k.head.z + k.snout};
    // Centred between the back of the skull and the end of the muzzle: 0.038 + 0.05 = 0.088, so
    // the 0.29 long box runs from -0.057 to 0.233, just where the two parts begin and end.
    headBox->center = {0, 0, k.head.z * 0.2f + k.snout / 2};
    animal.head = zone->AddComponent<Hit_Head>();
    animal.head->RootObject = root;
    animal.head->Sounds = {sounds::HitHead};
  }

  animal.animation = root->AddComponent<Animation>();
  for (const AnimationClip& clip : clips) animal.animation->AddClip(clip);
  // Set even when clips is empty, as it is after a failed load; the animal then holds the pose it
  // was built in.
  animal.animation->clip = WakingClip(kind);
  animal.audio = root->AddComponent<AudioSource>();
  animal.audio->clip = animal.deathsound;

  if (staged) {
    const char* way[] = {"_way1", "_way2", "_way3", "_way4"};
    // The markers have no parent, so they stay put while the animal walks to them. Their places
    // are set later, in AnimalPlacement::Awake.
    for (std::size_t i = 0; i < 4; ++i) animal.stage.waypoints[i] = world.CreateObject(name + way[i]);
    for (std::size_t i = 0; i < 5; ++i) animal.stage.approach[i] = world.CreateObject(name + "_approach" + std::to_string(i + 1));
    for (std::size_t i = 0; i < 3; ++i) animal.stage.escape[i] = world.CreateObject(name + "_escape" + std::to_string(i + 1));
    placement->stage = animal.stage;
  }
  // Called once the body, the sounds and the markers exist and before the build ends, so what the
  // hook adds can rely on all of them and still comes after AnimalPlacement.
  if (hook) hook(animal);
  world.EndBuild();
  return animal;
}

// Runs in a fixed order: the root is grounded first, then the player's point is found, and the
// markers are laid out from those two. It works on the position the root has on waking, so a
// spawned prefab is staged where it was put.
void AnimalPlacement::Awake() {
  Transform& root = transform();
  const Terrain* ground = Terrain::activeTerrain();
  auto stand = [&](Vector3 at) {
    // A bird, or any animal in a scene without terrain, keeps the height it was given.
    if (onGround && ground) at.y = ground->SampleHeight(at);
    return at;
  };
  const Vector3 s = stand(root.position());
  root.SetPosition(s);

  std::vector<GameObject*> players = World::Current().FindWithTag("Player");
  // Without a player in the scene the usual player's spot is taken, at the animal's own height.
  Vector3 p = players.empty() ? Vector3(kPlayerSpotX, s.y, kPlayerSpotZ) : players.front()->transform().position();
  if (glm::distance(Vector3(p.x, 0, p.z), Vector3(s.x, 0, s.z)) < 1) p = s + Vector3(0, 0, -100);

  // The order of waypoints, approach and escape is what MarkerPoint's numbering and kSuffixes
  // expect; changing one means changing all three.
  std::vector<Ref<GameObject>*> markers;
  for (auto& m : stage.waypoints) markers.push_back(&m);
  for (auto& m : stage.approach) markers.push_back(&m);
  for (auto& m : stage.escape) markers.push_back(&m);
  static constexpr const char* kSuffixes[] = {"_way1",      "_way2",      "_way3",      "_way4",      "_approach1", "_approach2",
                                              "_approach3", "_approach4", "_approach5", "_escape1",   "_escape2",   "_escape3"};
  for (std::size_t i = 0; i < markers.size(); ++i) {
    GameObject* marker = markers[i]->get();
    // An unstaged animal has no markers, so the loop passes over all twelve.
    if (!marker) continue;
    marker->SetName(gameObject().name + kSuffixes[i]);  // after a spawn has given the root its name
    Vector3 at = MarkerPoint(static_cast<int>(i), s, p);
    if (i < 4 || i >= 9) at.y = s.y;  // a bird circles and flees at its own height
    marker->transform().SetPosition(stand(at));
  }
  if (!stage.waypoints[0]) return;  // an unstaged animal makes no shared points either

  // The shared points, made by the first animal of the scene that lacks them. They serve the
  // ground animals (a wandering bear runs at its attack points in full 3D), so they stand on the
  // terrain whichever animal makes them, a bird too.
  const struct {
    const char* tag;
    Vector3 at;
  } tagged[] = {{"target1", MarkerPoint(0, s, p)}, {"target2", MarkerPoint(1, s, p)}, {"target3", MarkerPoint(2, s, p)},
                {"Attack1", glm::mix(s, p, 0.25f) - glm::cross(Vector3(0, 1, 0), glm::normalize(Vector3(s.x - p.x, 0, s.z - p.z))) * 10.0f},
                {"Attack2", glm::mix(s, p, 0.25f)},
                {"Attack3", glm::mix(s, p, 0.25f) + glm::cross(Vector3(0, 1, 0), glm::normalize(Vector3(s.x - p.x, 0, s.z - p.z))) * 10.0f},
                {"Attack5", glm::mix(s, p, 0.5f)}};
  // With the animal at z = 40 and the player at the origin, Attack2 is at z = 30 and Attack5 at z
  // = 20, while Attack1 and Attack3 lie 10 units to either side of Attack2, at x = -10 and x = 10.
  for (const auto& t : tagged) {
    // Tested tag by tag, so points the scene already has are kept and just the absent ones are
    // made. Later animals share the first one's points, although those were laid out from its
    // position.
    if (!World::Current().FindWithTag(t.tag).empty()) continue;
    GameObject* point = World::Current().CreateObject(std::string(t.tag) + "_point");
    point->SetTag(t.tag);
    Vector3 at = t.at;
    if (ground) at.y = ground->SampleHeight(at);
    point->transform().SetPosition(at);
  }
}

// ---- Prefabs ----

void AddAnimalPrefabs(PrefabLibrary& prefabs, std::shared_ptr<const AnimalClipBook> book) {
  // Each prefab holds its own share of the book, so the clips live as long as the prefab does, and
  // a later UseAnimalClips does not change what it spawns. The book is read at spawning and must
  // not be null.
  for (AnimalKind kind : kAnimalKinds)
    prefabs.Add(KindName(kind), [kind, book](World& world) {
      // Built at the origin; the place that counts is the one the root has when AnimalPlacement
      // wakes.
      return BuildAnimal(world, kind, KindName(kind), {0, 0, 0}, book->of(kind)).root;
    });
}

}  // namespace content
