#include "art/Grass.h"


#include <algorithm>
#include <array>
#include <cmath>

#include "art/Noise.h"

namespace art {

// --- Recipe ---

int TuftTriangles(const GrassRecipe& recipe) {
  const int side = BladeSideTriangles(recipe.segments);
  return recipe.blades * 2 * side + recipe.flowers * (2 * side + kFlowerHeadTriangles);
}

namespace {

std::vector<rl::Color> Colours(const rl::data::Value& list) {
  std::vector<rl::Color> colours;
  for (const rl::data::Value& colour : list.Elements(1, 8, "colours")) colours.push_back(colour.ColorValue());
  return colours;
}

}  // namespace

GrassRecipe ParseGrassRecipe(const rl::data::Value& top) {
  top.OnlyKeys({"seed", "blades", "segments", "height", "heightSpread", "width", "spread", "lean", "root", "tips",
                "variation", "flowers"});
  GrassRecipe recipe;
  recipe.seed = static_cast<std::uint32_t>(top["seed"].Int(0, 1 << 30));
  recipe.blades = top["blades"].Int(1, 24);
  recipe.segments = top["segments"].Int(1, 4);
  recipe.height = top["height"].Float(0.02f, 3);
  recipe.heightSpread = top["heightSpread"].Float(0, 0.9f);
  recipe.width = top["width"].Float(0.002f, 0.3f);
  recipe.spread = top["spread"].Float(0, 1);
  recipe.lean = top["lean"].Float(0, 1);
  recipe.root = top["root"].ColorValue();
  recipe.tips = Colours(top["tips"]);
  recipe.variation = top["variation"].Float(0, 0.5f);
  if (const std::optional<rl::data::Value> flowers = top.Find("flowers")) {
    flowers->OnlyKeys({"count", "size", "stalk", "colors"});
    recipe.flowers = (*flowers)["count"].Int(0, 6);
    recipe.flowerSize = (*flowers)["size"].Float(0.005f, 0.2f);
    recipe.stalk = (*flowers)["stalk"].ColorValue();
    recipe.flowerColors = Colours((*flowers)["colors"]);
  }
  // The pass draws thousands of tufts a frame: a heavy tuft is refused where it is written.
  if (const int triangles = TuftTriangles(recipe); triangles > kMostTuftTriangles)
    top["blades"].Fail("the tuft would have " + std::to_string(triangles) + " triangles, more than " +
                       std::to_string(kMostTuftTriangles));
  recipe.canonical = top.json().dump();
  return recipe;
}

std::optional<GrassRecipe> ReadGrassRecipe(const std::string& file, std::string* error) {
  return rl::data::ReadFile(file, ParseGrassRecipe, error);
}

// --- Mesh ---

namespace {

// Adds a surface of `points` and its triangles (indices into points, counter-clockwise from
// the front) twice: once facing front and once, wound the other way, facing back. Each side's
// normals are the area-weighted sums of its faces, so they agree with the winding.
void AddTwoSided(Mesh& mesh, const std::vector<rl::Vector3>& points, const std::vector<rl::Vector4>& colours,
                 const std::vector<std::uint32_t>& triangles) {
  for (int side = 0; side < 2; ++side) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    std::vector<rl::Vector3> normals(points.size(), rl::Vector3{0});
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
      std::uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
      if (side == 1) std::swap(b, c);
      const rl::Vector3 face = glm::cross(points[b] - points[a], points[c] - points[a]);
      for (const std::uint32_t v : {a, b, c}) normals[v] += face;
      mesh.indices.insert(mesh.indices.end(), {base + a, base + b, base + c});
    }
    for (std::size_t v = 0; v < points.size(); ++v) {
      const float length = glm::length(normals[v]);
      mesh.positions.push_back(points[v]);
      mesh.normals.push_back(length > 0 ? normals[v] / length : rl::Vector3(0, 1, 0));
      mesh.colors.push_back(colours[v]);
    }
  }
}

rl::Color Mix(rl::Color from, rl::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1};
}

rl::Vector4 Shaded(rl::Color c, float brightness, float alpha) {
  return {std::clamp(c.r * brightness, 0.0f, 1.0f), std::clamp(c.g * brightness, 0.0f, 1.0f),
          std::clamp(c.b * brightness, 0.0f, 1.0f), alpha};
}

// One blade: from its root, rising `height`, its tip bent out along `out` by `lean`·height on
// a curve (the bend grows with the square of the way up), `width` across at the root and
// narrowing to a point. Returns where the tip is.
rl::Vector3 AddBlade(Mesh& mesh, rl::Vector3 root, rl::Vector3 out, float height, float lean, float width, int segments,
                     rl::Color rootColour, rl::Color tipColour, float brightness) {
  const rl::Vector3 across = glm::normalize(glm::cross(rl::Vector3(0, 1, 0), out));
  std::vector<rl::Vector3> points;
  std::vector<rl::Vector4> colours;
  std::vector<std::uint32_t> triangles;
  auto along = [&](float t) { return root + rl::Vector3(0, height * t * (1 - 0.25f * lean * t), 0) + out * (lean * height * t * t); };
  for (int row = 0; row < segments; ++row) {
    const float t = static_cast<float>(row) / static_cast<float>(segments);
    const rl::Vector3 middle = along(t);
    const float half = 0.5f * width * (1 - t * t * 0.6f) * (1 - t);
    const rl::Color colour = Mix(rootColour, tipColour, std::pow(t, 0.7f));
    // Darker low down, where the tuft shades itself.
    const float shade = brightness * (0.72f + 0.28f * t);
    points.push_back(middle - across * half);
    points.push_back(middle + across * half);
    colours.push_back(Shaded(colour, shade, t));
    colours.push_back(Shaded(colour, shade, t));
  }
  const rl::Vector3 tip = along(1);
  points.push_back(tip);
  colours.push_back(Shaded(tipColour, brightness, 1));
  // Rows r (left 2r, right 2r + 1); the front faces `out`'s way, counter-clockwise from there.
  for (int row = 0; row + 1 < segments; ++row) {
    const auto l0 = static_cast<std::uint32_t>(2 * row), r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
    triangles.insert(triangles.end(), {l0, l1, r0, r0, l1, r1});
  }
  const auto last = static_cast<std::uint32_t>(2 * (segments - 1));
  triangles.insert(triangles.end(), {last, static_cast<std::uint32_t>(points.size() - 1), last + 1});
  AddTwoSided(mesh, points, colours, triangles);
  return tip;
}

// A flower head: a small flattened double pyramid around `centre` (its eight faces wound
// outwards), so that it reads as a dab of colour from every side.
void AddHead(Mesh& mesh, rl::Vector3 centre, float size, rl::Color colour, float turn) {
  const float r = 0.5f * size;
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  rl::Vector3 corners[6] = {{0, 0.6f * r, 0}, {0, -0.6f * r, 0}};
  for (int i = 0; i < 4; ++i) {
    const float a = turn + static_cast<float>(i) * 1.5707963f;
    corners[2 + i] = {r * std::cos(a), 0, r * std::sin(a)};
  }
  // Around the ring 2 → 5 counter-clockwise seen from above, the top's faces are (top, next, this).
  for (int i = 0; i < 4; ++i) {
    const int here = 2 + i, next = 2 + (i + 1) % 4;
    for (const auto& [a, b, c] : {std::array<int, 3>{0, next, here}, std::array<int, 3>{1, here, next}}) {
      const rl::Vector3 face = glm::normalize(glm::cross(corners[b] - corners[a], corners[c] - corners[a]));
      for (const int v : {a, b, c}) {
        mesh.positions.push_back(centre + corners[v]);
        mesh.normals.push_back(face);
        // Lighter on top, as the sky lights it.
        mesh.colors.push_back(Shaded(colour, v == 0 ? 1.1f : v == 1 ? 0.75f : 0.95f, 1));
      }
    }
  }
  const auto added = static_cast<std::uint32_t>(mesh.positions.size()) - base;
  for (std::uint32_t i = 0; i < added; ++i) mesh.indices.push_back(base + i);
}

float Unit(const GrassRecipe& recipe, int item, int what) { return HashUnit(item, what, 0, recipe.seed); }

// The tuft, with every `keepEvery`th blade (and every flower), each of `segments` rows.
Mesh BuildTuft(const GrassRecipe& recipe, int keepEvery, int segments) {
  Mesh mesh;
  for (int blade = 0; blade < recipe.blades; blade += keepEvery) {
    // Roots spread over a disc (denser in the middle); each blade leans away from the middle,
    // turned a little off it, so the tuft opens like a real one.
    const float angle = 6.2831853f * (static_cast<float>(blade) + 0.8f * Unit(recipe, blade, 0)) / static_cast<float>(recipe.blades);
    const float reach = recipe.spread * std::sqrt(Unit(recipe, blade, 1));
    const rl::Vector3 root(reach * std::cos(angle), 0, reach * std::sin(angle));
    const float outAngle = angle + 0.9f * (Unit(recipe, blade, 2) - 0.5f);
    const rl::Vector3 out(std::cos(outAngle), 0, std::sin(outAngle));
    const float height = recipe.height * (1 + recipe.heightSpread * (2 * Unit(recipe, blade, 3) - 1));
    const float lean = recipe.lean * (0.6f + 0.8f * Unit(recipe, blade, 4));
    const rl::Color tip = recipe.tips[static_cast<std::size_t>(Unit(recipe, blade, 5) * static_cast<float>(recipe.tips.size()))];
    const float brightness = 1 + recipe.variation * (2 * Unit(recipe, blade, 6) - 1);
    AddBlade(mesh, root, out, height, lean, recipe.width, segments, recipe.root, tip, brightness);
  }
  for (int flower = 0; flower < recipe.flowers; ++flower) {
    // Stalks stand straighter and a little above the blades, so the heads show.
    const int item = 100 + flower;
    const float angle = 6.2831853f * Unit(recipe, item, 0);
    const float reach = recipe.spread * 0.7f * std::sqrt(Unit(recipe, item, 1));
    const rl::Vector3 root(reach * std::cos(angle), 0, reach * std::sin(angle));
    const rl::Vector3 out(std::cos(angle), 0, std::sin(angle));
    const float height = recipe.height * (1.05f + 0.3f * Unit(recipe, item, 3));
    const rl::Color head =
        recipe.flowerColors[static_cast<std::size_t>(Unit(recipe, item, 5) * static_cast<float>(recipe.flowerColors.size()))];
    const rl::Vector3 tip = AddBlade(mesh, root, out, height, 0.12f * (0.5f + Unit(recipe, item, 4)),
                                     std::max(0.004f, 0.3f * recipe.width), segments, Mix(rl::Color{0, 0, 0, 1}, recipe.stalk, 0.8f),
                                     recipe.stalk, 1);
    AddHead(mesh, tip, recipe.flowerSize, head, 6.2831853f * Unit(recipe, item, 6));
  }

  OptimizeForDrawing(mesh);
  return mesh;
}

}  // namespace

std::vector<Lod> GenerateGrass(const GrassRecipe& recipe) {
  std::vector<Lod> levels = {{BuildTuft(recipe, 1, recipe.segments), 0}};
  // Far off a blade is a few pixels wide: half as many, with one bend fewer.
  if (recipe.blades > 1) levels.push_back({BuildTuft(recipe, 2, std::max(1, recipe.segments - 1)), kGrassFarDistance});
  return levels;
}

std::vector<std::uint8_t> BakeGrass(const GrassRecipe& recipe) {
  return EncodeModelGlb(GenerateGrass(recipe), "grass",
                        "ridgeline grass generator " + std::to_string(kGrassGeneratorVersion));
}

}  // namespace art
