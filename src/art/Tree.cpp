#include "art/Tree.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Noise.h"

namespace art {

// --- Recipe ---

namespace {

// A [low, high] pair of numbers, each in [least, most].
void Pair(const rl::data::Value& v, float least, float most, float& low, float& high) {
  const std::vector<rl::data::Value> two = v.Elements(2, 2, "numbers");
  low = two[0].Float(least, most);
  high = two[1].Float(least, most);
}

}  // namespace

TreeRecipe ParseTreeRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"seed", "trunk", "limbs", "whorls", "clusters", "levels"});
  TreeRecipe recipe;
  recipe.seed = static_cast<std::uint32_t>(top["seed"].Int(0, 1 << 30));

  const rl::data::Value trunk = top["trunk"];
  trunk.OnlyKeys({"height", "radius", "taper", "color", "variation", "marks"});
  recipe.trunk.height = trunk["height"].Float(0.05f, 1);
  recipe.trunk.radius = trunk["radius"].Float(0.002f, 0.3f);
  recipe.trunk.taper = trunk["taper"].Float(0, 1);
  recipe.trunk.color = trunk["color"].ColorValue();
  recipe.trunk.variation = trunk["variation"].Float(0, 1);
  if (const std::optional<rl::data::Value> marks = trunk.Find("marks")) {
    marks->OnlyKeys({"color", "amount", "frequency"});
    recipe.trunk.marked = true;
    recipe.trunk.markColor = (*marks)["color"].ColorValue();
    recipe.trunk.markAmount = (*marks)["amount"].Float(0, 1);
    recipe.trunk.markFrequency = (*marks)["frequency"].Float(1, 64);
  }

  if (const std::optional<rl::data::Value> limbs = top.Find("limbs")) {
    limbs->OnlyKeys({"count", "from", "length", "rise", "radius"});
    recipe.limbs.count = (*limbs)["count"].Int(1, 8);
    recipe.limbs.from = (*limbs)["from"].Float(0, 1);
    recipe.limbs.length = (*limbs)["length"].Float(0.01f, 1);
    recipe.limbs.rise = (*limbs)["rise"].Float(0, 90);
    recipe.limbs.radius = (*limbs)["radius"].Float(0.05f, 1);
  }

  if (const std::optional<rl::data::Value> whorls = top.Find("whorls")) {
    whorls->OnlyKeys({"count", "branches", "from", "to", "length", "droop", "radius"});
    TreeRecipe::Whorls& w = recipe.whorls;
    w.count = (*whorls)["count"].Int(1, 12);
    w.branches = (*whorls)["branches"].Int(2, 9);
    w.from = (*whorls)["from"].Float(0, 1);
    w.to = (*whorls)["to"].Float(0, 1);
    if (w.to < w.from) (*whorls)["to"].Fail("expected at least \"from\"");
    Pair((*whorls)["length"], 0.01f, 1, w.lengthLow, w.lengthHigh);
    w.droop = (*whorls)["droop"].Float(0, 2);
    w.radius = (*whorls)["radius"].Float(0.001f, 0.1f);
  }

  const rl::data::Value clusters = top["clusters"];
  clusters.OnlyKeys({"shape", "size", "top", "perTip", "spread", "amplitude", "frequency", "color", "variation", "inner", "snow"});
  TreeRecipe::Clusters& c = recipe.clusters;
  const std::string shape = clusters["shape"].String();
  if (shape == "cone") c.cone = true;
  else if (shape != "blob") clusters["shape"].Fail("expected \"cone\" or \"blob\", found \"" + shape + "\"");
  Pair(clusters["size"], 0.005f, 1, c.sizeLow, c.sizeHigh);
  c.top = clusters["top"].Int(0, 8);
  c.perTip = clusters["perTip"].Int(0, 8);
  c.spread = clusters["spread"].Float(0, 1);
  c.amplitude = clusters["amplitude"].Float(0, 0.9f);
  c.frequency = clusters["frequency"].Float(0.1f, 16);
  c.color = clusters["color"].ColorValue();
  c.variation = clusters["variation"].Float(0, 1);
  c.inner = clusters["inner"].Float(0, 1);
  if (const std::optional<rl::data::Value> snow = clusters.Find("snow")) {
    snow->OnlyKeys({"color", "above"});
    c.snowy = true;
    c.snowColor = (*snow)["color"].ColorValue();
    c.snowAbove = (*snow)["above"].Float(-1, 1);
  }
  const int tips = recipe.whorls.count * recipe.whorls.branches + recipe.limbs.count * c.perTip;
  if (c.top + tips == 0) clusters["top"].Fail("a tree needs at least one cluster: no whorls, no limbs with clusters and none on top");

  const std::vector<rl::data::Value> levels = top["levels"].Elements(3, 3, "distances");
  for (int i = 0; i < 3; ++i) {
    recipe.levels[i] = levels[static_cast<std::size_t>(i)].Float(1, 10000);
    if (i > 0 && recipe.levels[i] <= recipe.levels[i - 1]) levels[static_cast<std::size_t>(i)].Fail("expected distances rising from level to level");
  }
  recipe.canonical = top.json().dump();
  return recipe;
}

std::optional<TreeRecipe> ReadTreeRecipe(const std::string& file, std::string* error) {
  return rl::data::ReadFile(file, ParseTreeRecipe, error);
}

// --- Levels ---

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// How finely one level is built.
struct Detail {
  int trunkSides, trunkRings;
  int limbSides, limbRings;
  int branchSides;   // 0: no branches drawn
  int clusterLevel;  // icosphere subdivisions; -1: an octahedron
};
constexpr Detail kDetails[3] = {{8, 8, 6, 3, 4, 1}, {6, 3, 4, 1, 3, 0}, {4, 1, 3, 1, 0, -1}};

enum class Part : std::uint8_t { Wood, Cluster };

// A mesh being built, with what the colouring pass needs to know of each vertex.
struct Builder {
  Mesh mesh;
  std::vector<Part> parts;
  std::vector<rl::Vector3> base;      // the vertex's colour before shading
  std::vector<rl::Vector3> fallback;  // a normal for a vertex whose faces cancel out

  std::uint32_t Add(rl::Vector3 p, Part part, rl::Vector3 colour, rl::Vector3 outward) {
    mesh.positions.push_back(p);
    parts.push_back(part);
    base.push_back(colour);
    fallback.push_back(outward);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
};

// A value of the recipe's seed and three whole numbers, in [low, high).
float Random(const TreeRecipe& recipe, int a, int b, int c, float low, float high) {
  return low + (high - low) * HashUnit(a, b, c, recipe.seed);
}

rl::Vector3 Rgb(rl::Color c) { return {c.r, c.g, c.b}; }

// A colour lighter or darker by the noise at p.
rl::Vector3 Varied(rl::Vector3 colour, float variation, rl::Vector3 p, std::uint32_t seed) {
  const float light = 1 + variation * (2 * SpaceNoise(p, seed) - 1);
  const float warm = 0.5f * variation * (2 * SpaceNoise(p + 31.0f, seed) - 1);
  return glm::clamp(rl::Vector3(colour.x * light * (1 + warm), colour.y * light, colour.z * light * (1 - warm)), 0.0f, 1.0f);
}

// A tapering tube from a to b in rings of `sides` shared vertices, closed at b by a tip; open
// at a (it starts under the ground or inside the trunk). `bark` gives a vertex's colour from its
// height up the tube (0 … 1) and its angle round it.
template <class Bark>
void Tube(Builder& out, rl::Vector3 a, rl::Vector3 b, float radiusA, float radiusB, int sides, int rings, Bark bark) {
  const rl::Vector3 along = glm::normalize(b - a);
  const rl::Vector3 reference = std::abs(along.y) < 0.9f ? rl::Vector3(0, 1, 0) : rl::Vector3(1, 0, 0);
  const rl::Vector3 u = glm::normalize(glm::cross(along, reference));
  const rl::Vector3 v = glm::cross(along, u);
  const auto first = static_cast<std::uint32_t>(out.mesh.positions.size());
  for (int ring = 0; ring <= rings; ++ring) {
    const float t = static_cast<float>(ring) / static_cast<float>(rings);
    const rl::Vector3 centre = a + (b - a) * t;
    const float radius = radiusA + (radiusB - radiusA) * t;
    for (int side = 0; side < sides; ++side) {
      const float angle = kTau * static_cast<float>(side) / static_cast<float>(sides);
      const rl::Vector3 outward = u * std::cos(angle) + v * std::sin(angle);
      out.Add(centre + outward * radius, Part::Wood, bark(t, angle), outward);
    }
  }
  // Counter-clockwise from outside: round the ring (angle rising) then along the tube.
  const auto n = static_cast<std::uint32_t>(sides);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
    for (std::uint32_t side = 0; side < n; ++side) {
      const std::uint32_t here = first + ring * n + side, next = first + ring * n + (side + 1) % n;
      out.Triangle(here, next, here + n);
      out.Triangle(next, next + n, here + n);
    }
  const std::uint32_t tip = out.Add(b + along * radiusB, Part::Wood, bark(1, 0), along);
  const std::uint32_t last = first + static_cast<std::uint32_t>(rings) * n;
  for (std::uint32_t side = 0; side < n; ++side) out.Triangle(last + side, last + (side + 1) % n, tip);
}

// The unit octahedron, counter-clockwise from outside.
void UnitOctahedron(std::vector<rl::Vector3>& points, std::vector<std::uint32_t>& indices) {
  points = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  indices.clear();
  for (std::uint32_t x : {0u, 1u})
    for (std::uint32_t y : {2u, 3u})
      for (std::uint32_t z : {4u, 5u}) {
        const rl::Vector3 face = glm::cross(points[y] - points[x], points[z] - points[x]);
        if (glm::dot(face, points[x] + points[y] + points[z]) > 0) indices.insert(indices.end(), {x, y, z});
        else indices.insert(indices.end(), {x, z, y});
      }
}

// One cluster: the unit ball shaped (a drooping cone along `heading` or a round blob), pushed in
// and out by noise, `size` across at `centre`. The noise is read on the unit ball, so a coarser
// ball of the same cluster keeps its shape.
void Cluster(Builder& out, const TreeRecipe& recipe, const std::vector<rl::Vector3>& unit, const std::vector<std::uint32_t>& faces,
             rl::Vector3 centre, float size, float heading, int number) {
  const TreeRecipe::Clusters& c = recipe.clusters;
  const auto first = static_cast<std::uint32_t>(out.mesh.positions.size());
  const float cosH = std::cos(heading), sinH = std::sin(heading);
  const rl::Vector3 noiseOffset{static_cast<float>(number) * 7.3f, static_cast<float>(number) * 3.1f, 11};
  for (const rl::Vector3& u : unit) {
    rl::Vector3 local = u;
    if (c.cone) {
      // Wide and low underneath, narrowing up; longer along the branch than across it.
      const float width = 1.2f - 0.8f * (u.y * 0.5f + 0.5f);
      local = {u.x * width * 1.5f, u.y * 0.85f, u.z * width};
      local = {local.x * cosH - local.z * sinH, local.y, local.x * sinH + local.z * cosH};
    }
    const float n = SpaceOctaves(u * c.frequency + noiseOffset, 2, 0.5f, recipe.seed + 7);
    const rl::Vector3 p = centre + local * size * (1 + c.amplitude * (2 * n - 1));
    out.Add(p, Part::Cluster, Varied(Rgb(c.color), c.variation, p * 9.0f, recipe.seed + 3), u);
  }
  for (const std::uint32_t i : faces) out.mesh.indices.push_back(first + i);
}

// Where the clusters go: their centres, sizes and headings (the branch's direction round the trunk).
struct Spot {
  rl::Vector3 centre;
  float size, heading;
};

struct Skeleton {
  struct Branch {
    rl::Vector3 from, to;
    float radiusFrom, radiusTo;
  };
  std::vector<Branch> limbs, branches;
  std::vector<Spot> clusters;
};

float TrunkRadiusAt(const TreeRecipe& recipe, float y) {
  const float t = std::clamp(y / recipe.trunk.height, 0.0f, 1.0f);
  return recipe.trunk.radius * (1 + (recipe.trunk.taper - 1) * t);
}

float ClusterSize(const TreeRecipe& recipe, float y) {
  const float t = std::clamp(y / recipe.trunk.height, 0.0f, 1.0f);
  return recipe.clusters.sizeLow + (recipe.clusters.sizeHigh - recipe.clusters.sizeLow) * t;
}

// The tree's limbs, branches and cluster spots, the same for every level.
Skeleton Grow(const TreeRecipe& recipe) {
  Skeleton tree;
  const float height = recipe.trunk.height;
  const TreeRecipe::Whorls& w = recipe.whorls;
  for (int ring = 0; ring < w.count; ++ring) {
    const float share = w.count == 1 ? 0 : static_cast<float>(ring) / static_cast<float>(w.count - 1);
    const float y0 = height * (w.from + (w.to - w.from) * share);
    const float spacing = w.count == 1 ? 0 : height * (w.to - w.from) / static_cast<float>(w.count - 1);
    const float length = w.lengthLow + (w.lengthHigh - w.lengthLow) * share;
    const float turn = Random(recipe, ring, 0, 1, 0, kTau);
    for (int b = 0; b < w.branches; ++b) {
      const float heading = turn + kTau * static_cast<float>(b) / static_cast<float>(w.branches) + Random(recipe, ring, b, 2, -0.3f, 0.3f);
      const float reach = length * Random(recipe, ring, b, 3, 0.85f, 1.15f);
      const rl::Vector3 out{std::cos(heading), 0, std::sin(heading)};
      // Not every branch of a whorl leaves at quite the same height.
      const float y = y0 + spacing * Random(recipe, ring, b, 15, -0.3f, 0.3f);
      const rl::Vector3 from{0, y, 0};
      const rl::Vector3 to = from + out * reach + rl::Vector3(0, -w.droop * reach, 0);
      tree.branches.push_back({from, to, w.radius, w.radius * 0.4f});
      const rl::Vector3 middle = from + (to - from) * 0.62f;
      tree.clusters.push_back({middle, ClusterSize(recipe, y) * Random(recipe, ring, b, 4, 0.85f, 1.15f), heading});
    }
  }
  const TreeRecipe::Limbs& l = recipe.limbs;
  const float rise = glm::radians(l.rise);
  for (int limb = 0; limb < l.count; ++limb) {
    const float heading = kTau * static_cast<float>(limb) / static_cast<float>(l.count) + Random(recipe, limb, 0, 5, -0.4f, 0.4f);
    const float tilt = rise + Random(recipe, limb, 0, 6, -0.15f, 0.15f);
    const rl::Vector3 from{0, height * l.from, 0};
    const rl::Vector3 to = from + rl::Vector3(std::cos(heading) * std::cos(tilt), std::sin(tilt), std::sin(heading) * std::cos(tilt)) *
                                      l.length * Random(recipe, limb, 0, 7, 0.85f, 1.15f);
    const float radius = TrunkRadiusAt(recipe, from.y) * l.radius;
    tree.limbs.push_back({from, to, radius, radius * 0.35f});
    for (int k = 0; k < recipe.clusters.perTip; ++k) {
      const rl::Vector3 offset{Random(recipe, limb, k, 8, -1, 1), Random(recipe, limb, k, 9, -0.4f, 1), Random(recipe, limb, k, 10, -1, 1)};
      const rl::Vector3 centre = to + offset * recipe.clusters.spread;
      tree.clusters.push_back({centre, ClusterSize(recipe, centre.y) * Random(recipe, limb, k, 11, 0.85f, 1.15f), heading});
    }
  }
  for (int k = 0; k < recipe.clusters.top; ++k) {
    const float heading = Random(recipe, k, 0, 12, 0, kTau);
    const float away = k == 0 ? 0 : recipe.clusters.spread;
    const float size = ClusterSize(recipe, height) * Random(recipe, k, 0, 14, 0.9f, 1.2f);
    // The first sits over the trunk's tip, hiding it; the others round it and a little lower.
    const float rise = k == 0 ? -0.3f * size : Random(recipe, k, 0, 13, -0.5f, 0.2f) * recipe.clusters.spread;
    const rl::Vector3 centre{std::cos(heading) * away, height + rise, std::sin(heading) * away};
    tree.clusters.push_back({centre, size, heading});
  }
  return tree;
}

// The tree built at one level of detail, in the recipe's units, uncoloured.
Builder Build(const TreeRecipe& recipe, const Skeleton& tree, const Detail& detail) {
  Builder out;
  const TreeRecipe::Trunk& trunk = recipe.trunk;
  const rl::Vector3 bark = Rgb(trunk.color);
  auto barkAt = [&](rl::Vector3 from, rl::Vector3 to) {
    return [&, from, to](float t, float angle) {
      const rl::Vector3 p = from + (to - from) * t;
      rl::Vector3 colour = Varied(bark, trunk.variation, p * 40.0f + rl::Vector3(std::cos(angle), 0, std::sin(angle)), recipe.seed + 1);
      if (trunk.marked) {
        // Short dark bands round the bark: the noise runs fast up the trunk, slowly round it.
        const rl::Vector3 q{std::cos(angle) * 1.2f, p.y * trunk.markFrequency / trunk.height, std::sin(angle) * 1.2f};
        const float band = SpaceNoise(q, recipe.seed + 2);
        if (band > 1 - trunk.markAmount) colour = Rgb(trunk.markColor);
      }
      return colour;
    };
  };
  const rl::Vector3 foot{0, 0, 0}, top{0, trunk.height, 0};
  Tube(out, foot, top, trunk.radius, trunk.radius * trunk.taper, detail.trunkSides, detail.trunkRings, barkAt(foot, top));
  for (const Skeleton::Branch& limb : tree.limbs)
    Tube(out, limb.from, limb.to, limb.radiusFrom, limb.radiusTo, detail.limbSides, detail.limbRings, barkAt(limb.from, limb.to));
  if (detail.branchSides > 0)
    for (const Skeleton::Branch& branch : tree.branches)
      Tube(out, branch.from, branch.to, branch.radiusFrom, branch.radiusTo, detail.branchSides, 1, barkAt(branch.from, branch.to));

  std::vector<rl::Vector3> unit;
  std::vector<std::uint32_t> faces;
  if (detail.clusterLevel < 0) UnitOctahedron(unit, faces);
  else UnitIcosphere(detail.clusterLevel, unit, faces);
  for (std::size_t i = 0; i < tree.clusters.size(); ++i) {
    const Spot& spot = tree.clusters[i];
    Cluster(out, recipe, unit, faces, spot.centre, spot.size, spot.heading, static_cast<int>(i));
  }
  // A low cluster (a bush's) sits on the ground rather than into it: the base stays at the origin.
  for (rl::Vector3& p : out.mesh.positions) p.y = std::max(p.y, 0.0f);
  return out;
}

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// The crown's middle and half extents, from the clusters' vertices of the nearest level.
struct Crown {
  rl::Vector3 middle{0}, half{1};
  float reach = 0;  // the farthest any vertex lies from the trunk's axis
  float low = 0;    // the lowest cluster vertex
};

Crown CrownOf(const Builder& near) {
  rl::Vector3 low(1e9f), high(-1e9f);
  Crown crown;
  for (std::size_t i = 0; i < near.parts.size(); ++i) {
    const rl::Vector3 p = near.mesh.positions[i];
    crown.reach = std::max(crown.reach, glm::length(rl::Vector2(p.x, p.z)));
    if (near.parts[i] != Part::Cluster) continue;
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  crown.middle = (low + high) * 0.5f;
  crown.half = glm::max((high - low) * 0.5f, rl::Vector3(1e-4f));
  crown.low = low.y;
  return crown;
}

// Scales a level to unit height, then gives it normals and its final colours and sway weights:
// darker inside the crown and on faces turned in, snow on faces turned up, the sway rising from
// the foot up the tree and out along the branches.
void Finish(const TreeRecipe& recipe, Builder& level, const Crown& crown, float scale) {
  Mesh& mesh = level.mesh;
  for (rl::Vector3& p : mesh.positions) p *= scale;
  SmoothNormals(mesh, level.fallback);
  const rl::Vector3 middle = crown.middle * scale, half = crown.half * scale;
  const float reach = crown.reach * scale, footRadius = recipe.trunk.radius * scale;
  const TreeRecipe::Clusters& c = recipe.clusters;
  mesh.colors.resize(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const rl::Vector3 p = mesh.positions[i], n = mesh.normals[i];
    const rl::Vector3 fromMiddle = (p - middle) / half;
    const float outness = std::clamp(glm::length(fromMiddle), 0.0f, 1.0f);
    const float facing = glm::dot(n, glm::normalize(p - middle + rl::Vector3(1e-6f))) * 0.5f + 0.5f;
    const float light = 1 - c.inner * (1 - (0.6f * outness + 0.4f * facing));
    rl::Vector3 colour = level.base[i] * light;
    const float height = std::clamp(p.y, 0.0f, 1.0f);
    const float out = glm::length(rl::Vector2(p.x, p.z));
    float sway;
    if (level.parts[i] == Part::Wood) {
      sway = 0.25f * height * height + 0.8f * std::max(out - footRadius * 1.01f, 0.0f) / reach;  // the trunk rooted
    } else {
      // Out along the branches the freer; whatever rests on the ground (a bush's lowest leaves) is held.
      sway = (0.15f + 0.85f * out / reach + 0.25f * height * height) * std::min(1.0f, height / 0.05f);
      if (c.snowy) colour = colour + (Rgb(c.snowColor) * (0.85f + 0.15f * light) - colour) * Smoothstep(c.snowAbove, c.snowAbove + 0.2f, n.y);
    }
    mesh.colors[i] = {colour, std::clamp(sway, 0.0f, 1.0f)};
  }
}

// Two crossed, two-sided cards in the tree's outline: a trunk strip and the crown's width in a
// few bands, coloured as the nearest level's trunk and clusters there.
Mesh Impostor(const TreeRecipe& recipe, const Mesh& near, const std::vector<Part>& parts, float scale) {
  constexpr int kBands = 4;
  const float crownLow = [&] {
    float low = 1;
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (parts[i] == Part::Cluster) low = std::min(low, near.positions[i].y);
    return low;
  }();
  // Each row: its height, half width and colour; the crown's rows from its bottom to its top.
  struct Row {
    float y, half;
    rl::Vector4 colour{0};
    float weight = 0;
  };
  std::vector<Row> rows(kBands + 1);
  for (int r = 0; r <= kBands; ++r) rows[static_cast<std::size_t>(r)].y = crownLow + (near.high.y - crownLow) * static_cast<float>(r) / kBands;
  const float band = (near.high.y - crownLow) / kBands;
  rl::Vector4 bark{0};
  float barkWeight = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const rl::Vector3 p = near.positions[i];
    if (parts[i] == Part::Wood) {
      bark += near.colors[i];
      barkWeight += 1;
      continue;
    }
    for (Row& row : rows)
      if (std::abs(p.y - row.y) <= band * 0.5f) {
        row.half = std::max(row.half, glm::length(rl::Vector2(p.x, p.z)));
        row.colour += near.colors[i];
        row.weight += 1;
      }
  }
  for (Row& row : rows) row.colour = row.weight > 0 ? row.colour / row.weight : rl::Vector4(Rgb(recipe.clusters.color), 0.5f);
  // The cards' corners would stand out of the round crown; the middle rows a little ragged.
  rows.front().half *= 0.8f;
  rows.back().half *= 0.25f;
  for (std::size_t r = 1; r + 1 < rows.size(); ++r) rows[r].half *= Random(recipe, static_cast<int>(r), 0, 16, 0.85f, 1.0f);
  bark = barkWeight > 0 ? bark / barkWeight : rl::Vector4(Rgb(recipe.trunk.color), 0);

  Mesh card;
  auto add = [&](rl::Vector3 p, rl::Vector3 normal, rl::Vector4 colour) {
    card.positions.push_back(p);
    card.normals.push_back(glm::normalize(normal));
    card.colors.push_back(colour);
    return static_cast<std::uint32_t>(card.positions.size() - 1);
  };
  // Both windings of a quad, so the card shows from either side.
  auto quad = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    card.indices.insert(card.indices.end(), {a, b, c, a, c, d, a, c, b, a, d, c});
  };
  const float trunkHalf = recipe.trunk.radius * (1 + recipe.trunk.taper) * 0.5f * scale;
  for (const rl::Vector3 across : {rl::Vector3(1, 0, 0), rl::Vector3(0, 0, 1)}) {
    const rl::Vector3 up{0, 1, 0};
    const rl::Vector4 rooted{bark.x, bark.y, bark.z, 0};
    const std::uint32_t f0 = add(-across * trunkHalf, -across, rooted), f1 = add(across * trunkHalf, across, rooted);
    const rl::Vector4 high{bark.x, bark.y, bark.z, 0.25f};
    const std::uint32_t t0 = add(-across * trunkHalf + up * crownLow, -across, high), t1 = add(across * trunkHalf + up * crownLow, across, high);
    quad(f0, f1, t1, t0);
    std::uint32_t left = 0, right = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      const rl::Vector4 colour{row.colour.x, row.colour.y, row.colour.z, 0.6f};
      const std::uint32_t l = add(-across * row.half + up * row.y, -across + up * 0.6f, colour);
      const std::uint32_t rr = add(across * row.half + up * row.y, across + up * 0.6f, colour);
      if (r > 0) quad(left, right, rr, l);
      left = l;
      right = rr;
    }
  }
  return card;
}

}  // namespace

std::vector<Lod> GenerateTree(const TreeRecipe& recipe) {
  const Skeleton tree = Grow(recipe);
  Builder near = Build(recipe, tree, kDetails[0]);
  const Crown crown = CrownOf(near);
  float top = 0;
  for (const rl::Vector3& p : near.mesh.positions) top = std::max(top, p.y);
  const float scale = 1 / top;

  std::vector<Builder> levels;
  levels.push_back(std::move(near));
  for (int d = 1; d < 3; ++d) levels.push_back(Build(recipe, tree, kDetails[d]));
  for (Builder& level : levels) Finish(recipe, level, crown, scale);

  // The nearest level's box, before the vertices are reordered: the coarser levels are kept in it.
  rl::Vector3 low(1e9f), high(-1e9f);
  for (const rl::Vector3& p : levels[0].mesh.positions) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  levels[0].mesh.low = low;
  levels[0].mesh.high = high;
  Mesh impostor = Impostor(recipe, levels[0].mesh, levels[0].parts, scale);

  std::vector<Lod> lods;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    Mesh& mesh = levels[i].mesh;
    for (rl::Vector3& p : mesh.positions) p = glm::clamp(p, low, high);
    OptimizeForDrawing(mesh);
    lods.push_back({std::move(mesh), i == 0 ? 0 : recipe.levels[i - 1]});
  }
  for (rl::Vector3& p : impostor.positions) p = glm::clamp(p, low, high);
  OptimizeForDrawing(impostor);
  lods.push_back({std::move(impostor), recipe.levels[2]});
  return lods;
}

}  // namespace art
