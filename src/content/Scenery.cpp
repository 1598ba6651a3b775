#include "content/Scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "content/ArtLibrary.h"
#include "platform/physics/Collider.h"
#include "player/ImpactSurface.h"

using namespace rl;

namespace content {

namespace {

// mt19937's output is the same everywhere; the standard distributions are not, so a number in
// a range is made here. Draws go into named values before a call that uses several: the order
// in which a call's arguments are worked out differs between compilers.
float Uniform(std::mt19937& rng, float low, float high) {
  return low + (high - low) * static_cast<float>(rng() >> 8) / 16777216.0f;
}

template <class T, std::size_t N>
const T& Pick(std::mt19937& rng, const T (&choices)[N]) {
  return choices[rng() % N];
}

// A colour a little lighter or darker, and a little warmer or cooler, than `base`.
Color Varied(std::mt19937& rng, Color base, float amount) {
  const float light = 1 + Uniform(rng, -amount, amount);
  const float warm = Uniform(rng, -amount, amount) * 0.5f;
  auto channel = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
  return {channel(base.r * light * (1 + warm)), channel(base.g * light), channel(base.b * light * (1 - warm)), base.a};
}

constexpr Color kBark{0.36f, 0.26f, 0.18f, 1};
constexpr Color kSnow{0.92f, 0.94f, 0.97f, 1};
constexpr Color kPineGreens[] = {{0.16f, 0.32f, 0.18f, 1}, {0.20f, 0.36f, 0.20f, 1}, {0.13f, 0.28f, 0.17f, 1}, {0.22f, 0.34f, 0.17f, 1}};
constexpr Color kLeafGreens[] = {{0.30f, 0.46f, 0.20f, 1}, {0.35f, 0.50f, 0.22f, 1}, {0.26f, 0.42f, 0.19f, 1}};
constexpr Color kAutumnLeaves[] = {{0.80f, 0.52f, 0.18f, 1}, {0.72f, 0.32f, 0.14f, 1}, {0.84f, 0.66f, 0.26f, 1}, {0.56f, 0.24f, 0.12f, 1}};
constexpr Color kFrostedLeaves[] = {{0.46f, 0.52f, 0.46f, 1}, {0.52f, 0.56f, 0.50f, 1}};
constexpr Color kRockGreys[] = {{0.50f, 0.49f, 0.47f, 1}, {0.44f, 0.44f, 0.45f, 1}, {0.56f, 0.54f, 0.50f, 1}};

// How far a model's base sinks below its position, so it does not float on a slope.
constexpr float kSink = 0.3f;

GameObject* ModelRoot(World& world, Transform* parent, const char* name, Vector3 position, float yaw) {
  GameObject* root = world.CreateObject(name, parent);
  root->transform().localPosition = position;
  root->transform().localRotation = Euler({0, yaw, 0});
  root->isStatic = true;  // scenery stands where it grew: its colliders are posed once
  return root;
}

// A trunk from below the ground up to `height`, `width` across.
void AddTrunk(World& world, Transform* root, Color bark, float height, float width) {
  AddPart(world, root, "Trunk", Primitives::Cylinder(7), bark, {0, (height - kSink) / 2, 0}, {width, (height + kSink) / 2, width});
}

// The drawn art's model of that name, or nullptr when there is none (headless, or no such recipe):
// the model then builds its primitive parts.
const ArtModel* DrawnModel(const char* name) { return ArtDrawn() ? FindArtModel(name) : nullptr; }

// One child drawing a generated model, `size` across its box on each axis (world X, up, Z of the
// model), its foot (the box's bottom) `foot` below the root, turned about the upright by `yaw`.
GameObject* AddModel(World& world, Transform* root, const char* name, const ArtModel& model, Vector3 size, float foot,
                     float yaw, MaterialKind material) {
  GameObject* part = world.CreateObject(name, root);
  const Vector3 box = glm::max(model.mesh->boundsMax - model.mesh->boundsMin, Vector3(1e-4f));
  const Vector3 scale = size / box;
  part->transform().localScale = scale;
  part->transform().localRotation = Euler({0, yaw, 0});
  part->transform().localPosition = {0, -foot - model.mesh->boundsMin.y * scale.y, 0};
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->mesh = model.mesh;
  renderer->lods = model.lods;
  renderer->material = material;
  return part;
}

// A generated tree `height` tall with its foot sunk like the primitive trunk's, its width from
// the model's own proportions.
void AddTreeModel(World& world, Transform* root, const ArtModel& model, float height, float yaw) {
  const Vector3 box = model.mesh->boundsMax - model.mesh->boundsMin;
  const float tall = height + kSink;
  const float across = tall / std::max(box.y, 1e-4f);
  AddModel(world, root, "Tree", model, {box.x * across, tall, box.z * across}, kSink, yaw, MaterialKind::Foliage);
}

// What stops a bullet and a look: an upright capsule from `bottom` to `top` on the model's root.
void AddSolid(GameObject* root, float bottom, float top, float radius) {
  auto* solid = root->AddComponent<CapsuleCollider>();
  solid->radius = radius;
  solid->height = std::max(top - bottom, 2 * radius);
  solid->center = {0, (bottom + top) / 2, 0};
}

GameObject* GroupOf(World& world, GameObject* scenery, const char* name) {
  if (Transform* found = scenery->transform().Find(name)) return &found->gameObject();
  return world.CreateObject(name, &scenery->transform());
}

// The drawn broadleaf for a season: green in summer with some birches among them, gold or red
// in autumn, frosted in winter. The seed's own bits choose, not the model's numbers, so the
// choice moves nothing else.
const char* BroadleafModel(std::uint32_t seed, Season season) {
  const std::uint32_t pick = MixBits(seed ^ 0x5eedu);
  if (season == Season::Winter) return "trees/frosted_broadleaf";
  if (pick % 4 == 0) return "trees/birch";
  if (season == Season::Autumn) return pick % 3 == 0 ? "trees/autumn_red" : "trees/autumn_gold";
  return "trees/broadleaf";
}

// The drawn rock: snowy in winter, a slab for a blocky one, otherwise a bare, lichened or mossy
// boulder by the seed.
const char* RockModel(std::uint32_t seed, Season season, bool blocky) {
  if (season == Season::Winter) return "meshes/snowy_boulder";
  if (blocky) return "meshes/slab";
  constexpr const char* kBoulders[] = {"meshes/rock", "meshes/boulder", "meshes/mossy"};
  return kBoulders[MixBits(seed ^ 0x40c4u) % 3];
}

}  // namespace

// ---- ground and water ----

GameObject* AddTerrain(World& world, const TerrainShape& shape, const TerrainColours& colours, std::uint32_t seed) {
  GameObject* ground = world.CreateObject("Terrain");
  auto* terrain = ground->AddComponent<Terrain>();
  terrain->field = GenerateHeightField(shape, seed);
  auto* renderer = ground->AddComponent<MeshRenderer>();
  renderer->mesh = BuildTerrainMesh(terrain->field, colours);
  ground->AddComponent<ImpactSurface>()->kind = "dust";  // the hunting grounds make a snowfield's snow
  return ground;
}

namespace {

// The lake's surface for a window to draw: the same 10 × 10 plane as the primitive (and so the
// same bounds, which the splash test reads), cut into a grid whose vertex alpha says how deep the
// water stands over the ground there (1 from two and a half units down, 0 at the shore), for
// the water's shallows and shoreline.
MeshRef LakeSurface(World& world, Vector3 centre, float size, float height) {
  constexpr int kCells = 48;
  constexpr float kDeep = 2.5f;
  const Terrain* terrain = world.FindObjectOfType<Terrain>();
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Lake";
  const float cell = 10.0f / kCells, scale = size / 10;
  for (int row = 0; row <= kCells; ++row)
    for (int col = 0; col <= kCells; ++col) {
      const float x = -5 + cell * static_cast<float>(col), z = -5 + cell * static_cast<float>(row);
      const float ground = terrain ? terrain->SampleHeight(centre.x + x * scale, centre.z + z * scale) : height - kDeep;
      const float deep = std::clamp((height - ground) / kDeep, 0.0f, 1.0f);
      mesh->vertices.push_back({{x, 0, z}, {0, 1, 0}, {1, 1, 1, deep}});
    }
  for (int row = 0; row < kCells; ++row)
    for (int col = 0; col < kCells; ++col) {
      const auto a = static_cast<std::uint32_t>(row * (kCells + 1) + col), b = a + kCells + 1;
      mesh->indices.insert(mesh->indices.end(), {a, a + 1, b, a + 1, b + 1, b});  // counter-clockwise from above
    }
  mesh->ComputeBounds();
  return mesh;
}

}  // namespace

GameObject* AddWater(World& world, Vector3 centre, float size, float height) {
  GameObject* water = world.CreateObject("Water");
  water->transform().localPosition = {centre.x, height, centre.z};
  water->transform().localScale = {size / 10, 1, size / 10};  // the plane is 10 across
  auto* renderer = water->AddComponent<MeshRenderer>();
  // The renderer's water material makes the waves and the reflection; headless, nothing draws it.
  renderer->mesh = WindowDraws() ? LakeSurface(world, centre, size, height) : Primitives::Plane();
  renderer->color = {0.22f, 0.44f, 0.56f, 0.8f};
  renderer->material = MaterialKind::Water;
  auto* surface = water->AddComponent<ImpactSurface>();
  surface->kind = "splash";
  surface->water = true;
  return water;
}

// ---- models ----

GameObject* AddPart(World& world, Transform* parent, std::string name, MeshRef mesh, Color color, Vector3 localPosition,
                    Vector3 localScale, Vector3 localEulerDegrees) {
  GameObject* part = world.CreateObject(std::move(name), parent);
  part->transform().localPosition = localPosition;
  part->transform().localRotation = Euler(localEulerDegrees);
  part->transform().localScale = localScale;
  auto* renderer = part->AddComponent<MeshRenderer>();
  renderer->mesh = std::move(mesh);
  renderer->color = color;
  return part;
}

GameObject* BuildPine(World& world, Transform* parent, Vector3 position, float height, std::uint32_t seed, Season season) {
  std::mt19937 rng(seed);
  GameObject* root = ModelRoot(world, parent, "Pine", position, Uniform(rng, 0, 360));
  const float trunkHeight = height * Uniform(rng, 0.22f, 0.3f);
  const float trunkWidth = height * Uniform(rng, 0.05f, 0.07f);
  const Color bark = Varied(rng, kBark, 0.12f);
  const ArtModel* model = DrawnModel(season == Season::Winter ? "trees/snowy_pine" : "trees/pine");
  if (!model) AddTrunk(world, &root->transform(), bark, trunkHeight, trunkWidth);

  // Overlapping tiers from low on the trunk to the tip, each narrower and a shade lighter.
  const int tiers = 2 + static_cast<int>(rng() % 2);
  const float overlap = tiers == 3 ? 0.25f : 0.35f;  // each tier starts this share of the crown above the last
  const float crownBase = trunkHeight * 0.7f, crown = height - crownBase;
  const float tierHeight = crown * (1 - overlap * static_cast<float>(tiers - 1));
  const float width = height * Uniform(rng, 0.42f, 0.5f);
  const Color green = Varied(rng, Pick(rng, kPineGreens), 0.1f);
  // The drawn pine in the tiers' place, turned by the seed; the colliders below stay the same.
  if (model) AddTreeModel(world, &root->transform(), *model, height, Uniform(rng, 0, 360));
  for (int i = 0; i < tiers && !model; ++i) {
    const float step = static_cast<float>(i);
    const float tierWidth = width * (1 - 0.22f * step);
    const Color shade{green.r * (1 + 0.06f * step), green.g * (1 + 0.06f * step), green.b * (1 + 0.06f * step), 1};
    GameObject* tier = AddPart(world, &root->transform(), "Crown" + std::to_string(i + 1), Primitives::Cone(7), shade,
                               {0, crownBase + crown * overlap * step, 0}, {tierWidth, tierHeight, tierWidth},
                               {0, Uniform(rng, 0, 360), 0});
    // Snow sits on the upper part of each tier; the green skirt shows below it.
    if (season == Season::Winter)
      AddPart(world, &tier->transform(), "Snow", Primitives::Cone(7), kSnow, {0, 0.34f, 0}, {0.84f, 0.72f, 0.84f});
  }
  // The trunk, and the dense middle of the crown (its thin skirt and tip let a shot by).
  AddSolid(root, 0, trunkHeight, trunkWidth / 2);
  AddSolid(root, crownBase, crownBase + crown * 0.75f, width * 0.22f);
  root->AddComponent<ImpactSurface>()->kind = "bark";
  return root;
}

GameObject* BuildBroadleaf(World& world, Transform* parent, Vector3 position, float height, std::uint32_t seed,
                           Season season) {
  std::mt19937 rng(seed);
  GameObject* root = ModelRoot(world, parent, "Broadleaf", position, Uniform(rng, 0, 360));
  const float trunkHeight = height * Uniform(rng, 0.38f, 0.46f);
  const float trunkWidth = height * Uniform(rng, 0.06f, 0.08f);
  const Color bark = Varied(rng, kBark, 0.12f);
  const ArtModel* model = DrawnModel(BroadleafModel(seed, season));
  if (!model) AddTrunk(world, &root->transform(), bark, trunkHeight + height * 0.1f, trunkWidth);

  auto leaves = [&] {
    switch (season) {
      case Season::Autumn: return Varied(rng, Pick(rng, kAutumnLeaves), 0.08f);
      case Season::Winter: return Varied(rng, Pick(rng, kFrostedLeaves), 0.05f);
      case Season::Summer: break;
    }
    return Varied(rng, Pick(rng, kLeafGreens), 0.08f);
  };
  // Winter crowns carry snow on their tops.
  auto addCrown = [&](int number, Vector3 at, Vector3 scale) {
    const Color colour = leaves();
    const Vector3 turn{Uniform(rng, 0, 15), Uniform(rng, 0, 360), 0};
    GameObject* crown =
        AddPart(world, &root->transform(), "Crown" + std::to_string(number), Primitives::Sphere(8), colour, at, scale, turn);
    if (season == Season::Winter)
      AddPart(world, &crown->transform(), "Snow", Primitives::Sphere(8), kSnow, {0, 0.2f, 0}, {0.86f, 0.62f, 0.86f});
  };
  // A big ball on the trunk's top and a few smaller ones bulging round it.
  const float radius = (height - trunkHeight) / 2;
  const Vector3 middle{0, trunkHeight + radius, 0};
  if (model) AddTreeModel(world, &root->transform(), *model, height, Uniform(rng, 0, 360));
  else addCrown(1, middle, Vector3(2 * radius, 1.8f * radius, 2 * radius));
  const int bulges = model ? 0 : 2 + static_cast<int>(rng() % 3);
  const float start = model ? 0 : Uniform(rng, 0, 360);
  for (int i = 0; i < bulges; ++i) {
    const float angle = glm::radians(start + 360.0f * static_cast<float>(i) / static_cast<float>(bulges));
    const float size = radius * Uniform(rng, 1.0f, 1.3f);
    const Vector3 offset{std::cos(angle) * radius * 0.6f, Uniform(rng, -0.35f, 0.15f) * radius, std::sin(angle) * radius * 0.6f};
    addCrown(i + 2, middle + offset, Vector3(size));
  }
  // The trunk and the big ball of the crown.
  AddSolid(root, 0, trunkHeight, trunkWidth / 2);
  auto* crown = root->AddComponent<SphereCollider>();
  crown->center = middle;
  crown->radius = radius * 0.85f;
  root->AddComponent<ImpactSurface>()->kind = "bark";
  return root;
}

GameObject* BuildRock(World& world, Transform* parent, Vector3 position, float size, std::uint32_t seed, Season season) {
  std::mt19937 rng(seed);
  GameObject* root = ModelRoot(world, parent, "Rock", position, Uniform(rng, 0, 360));
  const Color grey = Varied(rng, Pick(rng, kRockGreys), 0.1f);
  // Mostly rounded boulders, some blocky ones; squashed, tipped and half buried. A ball lies
  // on its side (its local Z axis upright), so no pole makes a pointed roof of it.
  const bool blocky = rng() % 10 < 3;
  const Vector3 extent{size * Uniform(rng, 0.9f, 1.3f), size * Uniform(rng, 0.8f, 1.1f), size * Uniform(rng, 0.45f, 0.75f)};  // across, deep, high
  const Vector3 tilt{Uniform(rng, -15, 15), Uniform(rng, 0, 360), Uniform(rng, -15, 15)};
  const Vector3 scale = blocky ? Vector3(extent.x, extent.z, extent.y) : extent;
  const Vector3 turn = blocky ? tilt + Vector3(0, 0, 8) : tilt + Vector3(90, 0, 0);
  const ArtModel* model = DrawnModel(RockModel(seed, season, blocky));
  if (model) {
    // The drawn rock fills the boulder's box: as wide, deep and high, its middle where the
    // boulder's is; the stone beside it, and the colliders, are as before.
    GameObject* drawn = AddModel(world, &root->transform(), "Boulder", *model, {extent.x, extent.z, extent.y}, 0, tilt.y,
                                 MaterialKind::Lit);
    drawn->transform().localPosition.y += extent.z * 0.25f - extent.z * 0.5f;
  }
  GameObject* boulder = model ? nullptr
                              : AddPart(world, &root->transform(), "Boulder", blocky ? Primitives::Box() : Primitives::Sphere(7),
                                        grey, {0, extent.z * 0.25f, 0}, scale, turn);
  // Most of the boulder's bulk stops a shot.
  auto* solid = root->AddComponent<SphereCollider>();
  solid->center = {0, extent.z * 0.25f, 0};
  solid->radius = 0.4f * std::min({extent.x, extent.y, extent.z});
  root->AddComponent<ImpactSurface>()->kind = "stone";
  if (season == Season::Winter && boulder) {
    // A cap on the boulder's top: its local Y for a block, its local -Z for a ball on its side.
    const Vector3 up = blocky ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
    const Vector3 flat = blocky ? Vector3(0.9f, 0.5f, 0.9f) : Vector3(0.9f, 0.9f, 0.5f);
    AddPart(world, &boulder->transform(), "Snow", Primitives::Sphere(7), kSnow, up * 0.3f, flat);
  }
  if (rng() % 2 == 0) {
    const float stone = size * Uniform(rng, 0.3f, 0.5f);
    const float angle = Uniform(rng, 0, 2 * std::numbers::pi_v<float>);
    const Color colour = Varied(rng, grey, 0.08f);
    const Vector3 turn{Uniform(rng, -20, 20), Uniform(rng, 0, 360), 0};
    const Vector3 at{std::cos(angle) * size * 0.7f, stone * 0.2f, std::sin(angle) * size * 0.7f};
    if (model) {
      GameObject* drawn = AddModel(world, &root->transform(), "Stone", *model, {stone, stone * 0.6f, stone}, 0, turn.y, MaterialKind::Lit);
      drawn->transform().localPosition += at - Vector3(0, stone * 0.3f, 0);
    } else {
      AddPart(world, &root->transform(), "Stone", Primitives::Sphere(6), colour, at, Vector3(stone, stone * 0.6f, stone), turn);
    }
  }
  return root;
}

// ---- scattering ----

GameObject* Scatter(World& world, const Terrain& terrain, const ScatterSpec& plan, std::uint32_t seed) {
  std::mt19937 rng(seed);
  GameObject* scenery = world.FindAny("Scenery");
  if (!scenery) scenery = world.CreateObject("Scenery");
  GameObject* trees = GroupOf(world, scenery, "trees");
  GameObject* rocks = GroupOf(world, scenery, "rocks");

  const HeightField& field = terrain.field;
  const Vector3 corner = terrain.transform().position();
  std::vector<Vector2> taken;  // world X, Z of everything placed, for the spacing

  // Trees stop at the tree line, a share of the way from the lowest ground to the highest.
  float treeLine = 1e30f;
  if (!field.heights.empty()) {
    const auto [lowest, highest] = std::minmax_element(field.heights.begin(), field.heights.end());
    treeLine = corner.y + *lowest + (*highest - *lowest) * plan.treeLine;
  }

  // A random spot on open ground no steeper than `steepest` and no higher than `highest`, or
  // false after enough tries.
  auto findSpotWith = [&](std::mt19937& draws, float steepest, float highest, float spacing, Vector3& spot) {
    const float minUpward = std::cos(glm::radians(steepest));
    for (int attempt = 0; attempt < 60; ++attempt) {
      const Vector2 local{Uniform(draws, plan.edgeMargin, field.size - plan.edgeMargin),
                          Uniform(draws, plan.edgeMargin, field.size - plan.edgeMargin)};
      const Vector2 at{corner.x + local.x, corner.z + local.y};
      if (glm::distance(at, plan.clearCentre) < plan.clearRadius) continue;
      if (std::any_of(plan.clearings.begin(), plan.clearings.end(),
                      [&](const Vector3& c) { return glm::distance(at, Vector2(c.x, c.y)) < c.z; }))
        continue;
      if (field.Normal(local.x, local.y).y < minUpward) continue;
      const float ground = terrain.SampleHeight(at.x, at.y);
      if (ground < plan.lowestGround || ground > highest) continue;
      if (std::any_of(taken.begin(), taken.end(), [&](Vector2 other) { return glm::distance(other, at) < spacing; }))
        continue;
      taken.push_back(at);
      spot = {at.x, ground, at.y};
      return true;
    }
    return false;
  };
  auto findSpot = [&](float steepest, float highest, float spacing, Vector3& spot) {
    return findSpotWith(rng, steepest, highest, spacing, spot);
  };

  // Positions are given in the world; the groups stay at the origin, so they are local too.
  int placed = 0;
  const int wanted = std::max(plan.pines, 0) + std::max(plan.broadleaves, 0) + std::max(plan.rocks, 0);
  Vector3 spot;
  for (int i = 0; i < plan.pines; ++i)
    if (findSpot(plan.steepestDegrees, treeLine, plan.treeSpacing, spot)) {
      const float height = Uniform(rng, plan.treeHeight.x, plan.treeHeight.y);
      BuildPine(world, &trees->transform(), spot, height, rng(), plan.season);
      ++placed;
    }
  for (int i = 0; i < plan.broadleaves; ++i)
    if (findSpot(plan.steepestDegrees, treeLine, plan.treeSpacing, spot)) {
      const float height = Uniform(rng, plan.treeHeight.x, plan.treeHeight.y) * 0.8f;
      BuildBroadleaf(world, &trees->transform(), spot, height, rng(), plan.season);
      ++placed;
    }
  // Rocks lie on steeper ground than trees grow on, and closer together.
  for (int i = 0; i < plan.rocks; ++i)
    if (findSpot(plan.steepestDegrees + 10, 1e30f, plan.treeSpacing * 0.5f, spot)) {
      const float size = Uniform(rng, plan.rockSize.x, plan.rockSize.y);
      BuildRock(world, &rocks->transform(), spot, size, rng(), plan.season);
      ++placed;
    }
  // Bushes are drawn only: no collider, so shots and sight pass through them as through grass.
  // They draw their own numbers after everything else, so the trees and rocks stand where they
  // would without them.
  if (const ArtModel* bush = DrawnModel(plan.season == Season::Winter ? "trees/snowy_bush" : "trees/bush")) {
    GameObject* bushes = GroupOf(world, scenery, "bushes");
    std::mt19937 bushDraws(seed ^ 0xb05bu);
    const int count = (std::max(plan.pines, 0) + std::max(plan.broadleaves, 0)) / 2;
    for (int i = 0; i < count; ++i)
      if (findSpotWith(bushDraws, plan.steepestDegrees, treeLine, plan.treeSpacing * 0.4f, spot)) {
        const float height = Uniform(bushDraws, 0.9f, 2.0f);
        GameObject* root = ModelRoot(world, &bushes->transform(), "Bush", spot, 0);
        AddTreeModel(world, &root->transform(), *bush, height, Uniform(bushDraws, 0, 360));
        // A bush's shadow is lost in the grass under it: the shadow map's time is better spent.
        root->GetComponentInChildren<MeshRenderer>()->castsShadow = false;
      }
  }
  if (placed < wanted)
    Log("Scatter: placed " + std::to_string(placed) + " of " + std::to_string(wanted) +
        " trees and rocks; the terrain has too little open, gentle ground for the rest");
  return scenery;
}

}  // namespace content
