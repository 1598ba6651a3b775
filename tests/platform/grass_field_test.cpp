// Where the grass stands: the same tufts every time, the same ones while the camera moves
// inside a cell, cells around both the camera and the aimed-at point without a gap inside their
// radius, and no tuft on steep rock, under the water, on the shore's sand or on snow.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/render/GrassField.h"

namespace {

using rl::GrassCell;
using rl::GrassGround;
using rl::GrassLayout;
using rl::GrassPatch;
using rl::GrassTuft;
using rl::Vector2;
using rl::Vector3;

// A field 120 units across, its corner at (-20, 0, -20) in the world. Along world X: a level
// meadow at height 10 up to x = 40; a steep bank (about 56°) up to x = 60; a level shelf at 40
// beyond. Below world z = 10 the meadow drops into a basin at height 2 (the lake's bed).
struct Fixture {
  rl::HeightField field;
  GrassGround ground;
  GrassLayout layout;
  Fixture() {
    field.resolution = 121;
    field.size = 120;
    field.heights.resize(static_cast<std::size_t>(field.resolution) * field.resolution);
    for (int row = 0; row < field.resolution; ++row)
      for (int col = 0; col < field.resolution; ++col) {
        const float x = static_cast<float>(col) - 20, z = static_cast<float>(row) - 20;
        float h = x < 40 ? 10 : x < 60 ? 10 + (x - 40) * 1.5f : 40;
        if (z < 10 && x < 40) h = 2;
        field.heights[static_cast<std::size_t>(row * field.resolution + col)] = h;
      }
    ground.field = &field;
    ground.corner = {-20, 0, -20};
    ground.rockSlope = 35;
    ground.snowLine = 35;
    ground.waterLevel = 5;
    layout.cellSize = 2;
    layout.perCell = 6;
    layout.weights = {3, 1};
    layout.seed = 23;
  }
  std::vector<GrassTuft> Place(std::vector<GrassPatch> patches) const {
    std::vector<GrassTuft> tufts;
    rl::PlaceGrass(ground, layout, patches, tufts);
    return tufts;
  }
  float Height(float x, float z) const { return field.Sample(x + 20, z + 20); }
  float Upness(float x, float z) const { return field.Normal(x + 20, z + 20).y; }
};

// --- The same tufts ---

TEST(GrassFieldTest, TheSameCellsGiveTheSameTuftsEveryTime) {
  const Fixture f;
  const std::vector<GrassPatch> patches = {{{20, 30}, 15}, {{-5, 70}, 10}};
  const std::vector<GrassTuft> first = f.Place(patches);
  ASSERT_GT(first.size(), 100u);
  EXPECT_EQ(f.Place(patches), first);
  // Another scene's seed grows other grass.
  Fixture other;
  other.layout.seed = 24;
  EXPECT_NE(other.Place(patches), first);
  // Both kinds are picked, about as often as weighed (three to one).
  const auto firstKind = std::count_if(first.begin(), first.end(), [](const GrassTuft& t) { return t.kind == 0; });
  EXPECT_GT(firstKind, static_cast<long>(first.size()) * 6 / 10);
  EXPECT_LT(firstKind, static_cast<long>(first.size()) * 9 / 10);
}

TEST(GrassFieldTest, ACameraMovingInsideACellKeepsItsTufts) {
  const Fixture f;
  struct Case {
    Vector2 from, to;
    bool same;
  };
  const Case cases[] = {
      {{20.1f, 30.1f}, {21.9f, 31.9f}, true},    // corner to corner of cell (10, 15)
      {{-0.9f, 25.5f}, {-0.1f, 24.2f}, true},    // a cell left of the origin (-1, 12)
      {{21.9f, 30.5f}, {22.1f, 30.5f}, false},   // over the line into the next cell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " → " << c.to.x << "," << c.to.y);
    const std::vector<GrassTuft> before = f.Place({{c.from, 12}}), after = f.Place({{c.to, 12}});
    EXPECT_EQ(before == after, c.same);
  }
}

// --- Cells around two points ---

TEST(GrassFieldTest, TheCellsCoverBothPatchesOnceEachWithoutAGap) {
  const float cellSize = 2;
  struct Case {
    const char* what;
    std::vector<GrassPatch> patches;
  };
  const Case cases[] = {
      {"the camera and a far aim point", {{{20.3f, 30.7f}, 12}, {{-10.2f, 95.9f}, 6}}},
      {"overlapping patches", {{{0.5f, 0.5f}, 10}, {{7.9f, 3.1f}, 10}}},
      {"a patch smaller than a cell", {{{-3.3f, -7.7f}, 0.8f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<GrassCell> cells = rl::GrassCellsAround(c.patches, cellSize);
    const std::set<GrassCell> unique(cells.begin(), cells.end());
    EXPECT_EQ(unique.size(), cells.size()) << "a cell listed twice would stand its tufts twice";
    for (const GrassPatch& patch : c.patches) {
      // Every point a tuft may show at (a fade above zero) lies in a listed cell: points
      // all around the patch, out to just inside its rim.
      for (int ring = 0; ring <= 10; ++ring)
        for (int step = 0; step < 64; ++step) {
          const float r = patch.radius * 0.999f * static_cast<float>(ring) / 10, a = 6.2831853f * static_cast<float>(step) / 64;
          const Vector2 at = patch.centre + Vector2(std::cos(a), std::sin(a)) * r;
          const GrassCell cell{static_cast<int>(std::floor(at.x / cellSize)), static_cast<int>(std::floor(at.y / cellSize))};
          EXPECT_TRUE(unique.count(cell)) << "no cell at " << at.x << ", " << at.y;
        }
    }
    // And none far from every patch: within the radius and two cells' diagonals.
    for (const GrassCell& cell : cells) {
      const Vector2 middle((static_cast<float>(cell.x) + 0.5f) * cellSize, (static_cast<float>(cell.z) + 0.5f) * cellSize);
      bool near = false;
      for (const GrassPatch& patch : c.patches) near |= glm::length(middle - patch.centre) <= patch.radius + 2 * 1.42f * cellSize;
      EXPECT_TRUE(near) << cell.x << ", " << cell.z;
    }
  }
}

TEST(GrassFieldTest, TuftsStandAroundBothPointsAndFadeOutAtTheRims) {
  const Fixture f;
  const std::vector<GrassPatch> patches = {{{10, 30}, 12}, {{-10, 60}, 6}};
  const std::vector<GrassTuft> tufts = f.Place(patches);
  int nearCamera = 0, nearAim = 0;
  for (const GrassTuft& t : tufts) {
    const Vector2 at(t.position.x, t.position.z);
    nearCamera += glm::length(at - patches[0].centre) < 6;
    nearAim += glm::length(at - patches[1].centre) < 3;
  }
  EXPECT_GT(nearCamera, 20);
  EXPECT_GT(nearAim, 5);
  // The fade: whole in the middle, nothing at or past the rim, never rising outwards.
  float last = 2;
  for (float d = 0; d <= 13; d += 0.5f) {
    const float fade = rl::GrassFade(patches, {10 + d, 0, 30});
    EXPECT_LE(fade, last);
    last = fade;
  }
  EXPECT_EQ(rl::GrassFade(patches, {10, 0, 30}), 1.0f);
  EXPECT_EQ(rl::GrassFade(patches, {22, 0, 30}), 0.0f);
  EXPECT_EQ(rl::GrassFade(patches, {-10, 0, 60}), 1.0f) << "the aim point's own patch";
}

// --- Allowed ground only ---

TEST(GrassFieldTest, NoTuftOnSteepRockUnderWaterOnSandOrOnSnow) {
  struct Case {
    const char* what;
    void (*change)(Fixture&);
    bool (*allowed)(const Fixture&, const GrassTuft&);  // where a tuft may stand
    bool (*expected)(const Fixture&, const GrassTuft&);  // a place at least one should stand
  };
  const Case cases[] = {
      {"the meadow's rules", [](Fixture&) {},
       [](const Fixture& f, const GrassTuft& t) {
         const float h = f.Height(t.position.x, t.position.z);
         return h >= f.ground.waterLevel + 0.25f && h < f.ground.snowLine &&
                f.Upness(t.position.x, t.position.z) >= std::cos(glm::radians(35.0f * 0.85f));
       },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) == 10; }},
      {"stalks standing in the snow", [](Fixture& f) { f.ground.onSnow = true; },
       [](const Fixture& f, const GrassTuft& t) { return f.Upness(t.position.x, t.position.z) > 0.8f; },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) == 40; }},
      {"a dry basin whose floor is sand", [](Fixture& f) { f.ground.waterLevel = -1e9f; f.ground.sandLine = 3; },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) >= 3; },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) == 10; }},
      {"a gentler rock slope of 10°", [](Fixture& f) { f.ground.rockSlope = 10; f.ground.snowLine = 1e9f; },
       [](const Fixture& f, const GrassTuft& t) { return f.Upness(t.position.x, t.position.z) >= std::cos(glm::radians(8.5f)); },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) == 40; }},
      {"no water, and a bare-rock line at 20", [](Fixture& f) { f.ground.waterLevel = -1e9f; f.ground.rockLine = 20; },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) < 20; },
       [](const Fixture& f, const GrassTuft& t) { return f.Height(t.position.x, t.position.z) == 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    c.change(f);
    // Patches over the whole field: the basin, the meadow, the bank and the shelf.
    const std::vector<GrassTuft> tufts = f.Place({{{20, 40}, 60}});
    ASSERT_FALSE(tufts.empty());
    int expected = 0;
    for (const GrassTuft& t : tufts) {
      EXPECT_TRUE(c.allowed(f, t)) << t.position.x << ", " << t.position.z << " at " << t.position.y;
      EXPECT_NEAR(t.position.y, f.Height(t.position.x, t.position.z), 0.05f) << "on the ground";
      expected += c.expected(f, t);
    }
    EXPECT_GT(expected, 0) << "the ground that allows grass has some";
    // Nothing off the field.
    for (const GrassTuft& t : tufts) {
      EXPECT_GE(t.position.x, -20.0f);
      EXPECT_LE(t.position.x, 100.0f);
    }
  }
}

// --- Looking at the ground ---

TEST(GrassFieldTest, TheViewRayMeetsTheGroundWhereItIs) {
  const Fixture f;
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float reach;
    bool hits;
    Vector3 at;
  };
  const Case cases[] = {
      // From 1.7 above the meadow, looking down one in a hundred: 170 units off is past the
      // meadow, so the ray first meets the steep bank beyond x = 40.
      {"along the meadow into the bank", {0, 11.7f, 30}, {1, -0.01f, 0}, 300, true, {40.86f, 11.29f, 30}},
      {"down onto the meadow", {0, 11.7f, 30}, {0.6f, -0.8f, 0}, 300, true, {1.275f, 10, 30}},
      {"the sky", {0, 11.7f, 30}, {0, 0.5f, 0.866f}, 300, false, {}},
      {"beyond its reach", {0, 11.7f, 30}, {0.6f, -0.8f, 0}, 1.5f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Vector3> hit = rl::RayHitsGround(f.ground, {c.origin, glm::normalize(c.direction)}, c.reach);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (hit) {
      EXPECT_NEAR(hit->x, c.at.x, 0.05f);
      EXPECT_NEAR(hit->y, c.at.y, 0.05f);
      EXPECT_NEAR(hit->z, c.at.z, 0.05f);
    }
  }
}

}  // namespace
