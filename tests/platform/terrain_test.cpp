// The ground and what stands on it: height field lookups, generated fields, the primitives'
// geometry and winding, the terrain mesh and its colours, and the scenery built on top.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "support/EmptySceneTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/Scenery.h"
#include "platform/Platform.h"
#include "platform/render/Rendering.h"
#include "platform/render/TerrainBuilder.h"
#include "platform/physics/Physics.h"

using namespace rl;

namespace {

// Each axis has its own non-fatal check, so one bad vector reports every component that is off and
// the test goes on. The tolerance is absolute, so larger coordinates need a larger one passed in.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct Triangle {
  Vertex a, b, c;
};
// t counts triangles, not indices: triangle 2 reads indices 6, 7 and 8. The corners are copied,
// and nothing here checks bounds, so t must stay below indices.size() / 3.
Triangle TriangleAt(const Mesh& mesh, std::size_t t) {
  return {mesh.vertices[mesh.indices[3 * t]], mesh.vertices[mesh.indices[3 * t + 1]], mesh.vertices[mesh.indices[3 * t + 2]]};
}
// The side a triangle's winding faces: our world is left-handed, so corners that run
// counter-clockwise seen from outside give cross(c - a, b - a) pointing outward.
Vector3 WindingNormal(const Triangle& t) {
  // With a at the origin, b at (1, 0, 0) and c at (0, 0, 1) this gives (0, 1, 0), so that order
  // faces up. A triangle without area normalises to NaN, which fails the callers' greater-than
  // checks.
  return glm::normalize(glm::cross(t.c.position - t.a.position, t.b.position - t.a.position));
}

// ---- height field lookups ----

// 3 × 3 points, 5 apart; rows run along +Z. Not a plane, so bilinear differs from either
// triangle split of a cell.
HeightField SmallField() {
  // Point (row, col) is heights[row * 3 + col], so the middle point, 16, is entry 4.
  HeightField field;
  field.resolution = 3;
  field.size = 10;
  field.heights = {0, 2, 4,    // z = 0
                   6, 16, 0,   // z = 5
                   8, 4, 30};  // z = 10
  return field;
}

TEST(HeightFieldTest, SamplesGridPointsBilinearlyBetweenThemAndClampsOutside) {
  const HeightField field = SmallField();
  // For (2.5, 2.5) the mean of 0, 2, 6 and 16 is 6, while splitting the cell along a diagonal
  // would give 8 or 4. For (1, 4) the fractions are 0.2 and 0.8: the rows give 0.4 and 8, and 0.2
  // * 0.4 + 0.8 * 8 = 6.48.
  const struct {
    float x, z, expected;
    const char* what;
  } cases[] = {
      {0, 0, 0, "first corner"},
      {5, 0, 2, "along X in the first row"},
      {0, 5, 6, "rows advance along Z"},
      {5, 5, 16, "middle point"},
      {10, 10, 30, "far corner"},
      {2.5f, 2.5f, 6, "cell centre: the mean of four corners, not of a diagonal"},
      {1, 4, 6.48f, "off-centre in a cell"},
      {7.5f, 2.5f, 5.5f, "second cell"},
      {-5, 0, 0, "clamped before the first column"},
      {15, 5, 0, "clamped past the last column"},
      {5, 100, 4, "clamped past the last row"},
      {-1, -1, 0, "clamped before the first corner"},
      {100, 100, 30, "clamped past the far corner"},
  };
  for (const auto& c : cases) EXPECT_NEAR(field.Sample(c.x, c.z), c.expected, 1e-4) << c.what;
}

TEST(HeightFieldTest, NormalFollowsTheSlopeUpToTheEdges) {
  // h = 0.5 x + 0.25 z: one normal everywhere, including the edges and outside.
  HeightField field;
  field.resolution = 5;
  field.size = 20;
  // Five points across 20 lie 5 apart, so the factor 5 turns a column or row number into a
  // position on the plane.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) field.heights.push_back(0.5f * 5 * col + 0.25f * 5 * row);
  // The upward normal of a surface h(x, z) is (-dh/dx, 1, -dh/dz) brought to unit length; the
  // slopes here are 0.5 and 0.25.
  const Vector3 expected = glm::normalize(Vector3(-0.5f, 1, -0.25f));
  // The corners and the point outside matter because a neighbour sample is clamped there. Dividing
  // by the full sampling distance would then make the slope look too gentle.
  for (const Vector2 at : {Vector2(10, 10), Vector2(3, 17), Vector2(0, 0), Vector2(20, 20), Vector2(20, 0), Vector2(-4, 30)})
    ExpectNear(field.Normal(at.x, at.y), expected);
}

TEST(HeightFieldTest, AFieldWithoutAFullGridReadsAsLevelGround) {
  HeightField empty;
  EXPECT_EQ(empty.Sample(3, 4), 0);
  ExpectNear(empty.Normal(3, 4), kUp);
  HeightField cut = SmallField();
  // Entry 4, the middle point asked for below, survives the cut. The expected 0 therefore means
  // that a list shorter than resolution squared is refused as a whole, not just at the missing
  // points.
  cut.heights.resize(5);
  EXPECT_EQ(cut.Sample(5, 5), 0) << "a short heights list is never read past its end";
  // A single point has no cells, so a spacing of size / (resolution - 1) would divide by zero. Its
  // one height has to answer for every position.
  HeightField single;
  single.resolution = 1;
  single.size = 10;
  single.heights = {7};
  EXPECT_EQ(single.Sample(3, 4), 7);
}

// ---- generated fields ----

TEST(GenerateHeightFieldTest, IsTheSameForASeedAndDiffersBetweenSeeds) {
  const TerrainShape shape;
  const HeightField a = GenerateHeightField(shape, 7), again = GenerateHeightField(shape, 7), other = GenerateHeightField(shape, 8);
  // These values pin the defaults of TerrainShape, which other tests in this file use through
  // TerrainShape{} or by changing a few fields.
  EXPECT_EQ(a.resolution, 129);
  EXPECT_EQ(a.size, 600);
  ASSERT_EQ(a.heights.size(), 129u * 129u);
  EXPECT_EQ(a.heights, again.heights);
  EXPECT_NE(a.heights, other.heights);
}

TEST(GenerateHeightFieldTest, LevelAroundThePlayersSpotHillsBeyondAndMountainsTowardTheEdges) {
  TerrainShape shape;
  // The level spot is moved off the middle of the field, (300, 300), so a generator that flattened
  // the middle regardless of flatCentre would be caught.
  shape.flatCentre = {260, 340};
  const HeightField field = GenerateHeightField(shape, 11);
  // There is one cell fewer than there are points on a side: 600 / 128 = 4.6875 with the defaults.
  const float cell = shape.size / static_cast<float>(shape.resolution - 1);
  const float level = field.Sample(shape.flatCentre.x, shape.flatCentre.y);
  // Inside the radius, less a cell's diagonal (whose far corners may lie outside it).
  const float inner = shape.flatRadius - cell * 1.5f;
  // A full circle in steps of 15 degrees at three distances; the factor 1.5 above leaves a little
  // more than the diagonal of 1.41 cells.
  for (float angle = 0; angle < 360; angle += 15)
    for (const float r : {0.0f, inner * 0.5f, inner}) {
      const Vector2 at = shape.flatCentre + r * Vector2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle)));
      EXPECT_NEAR(field.Sample(at.x, at.y), level, 1e-4) << "at " << at.x << ", " << at.y;
      // An upward part of 0.9999 allows a tilt of about 0.8 degrees, so the ground must be level
      // as well as at the right height.
      EXPECT_GT(field.Normal(at.x, at.y).y, 0.9999f);
    }

  // The horizon: the outer ring stands well above the middle of the field.
  float middle = 0, outer = 0;
  int middleCount = 0, outerCount = 0;
  for (int row = 0; row < field.resolution; ++row)
    for (int col = 0; col < field.resolution; ++col) {
      // Distance from the middle as a share of half the field's side: 0 in the middle, 1 at the
      // middle of a side and about 1.41 in a corner. The 300s rely on the default size of 600.
      const float d = glm::length(Vector2(col, row) * cell - Vector2(300, 300)) / 300;
      const float h = field.heights[static_cast<std::size_t>(row) * field.resolution + col];
      if (d < 0.35f) middle += h, ++middleCount;
      if (d > 0.9f) outer += h, ++outerCount;
    }
  // Averages are compared so that a single peak or dip cannot decide the result.
  EXPECT_GT(outer / outerCount - middle / middleCount, shape.mountainHeight * 0.3f);
  const auto [low, high] = std::minmax_element(field.heights.begin(), field.heights.end());
  // Hills and mountains may only add to the base height, and even where both peak together they
  // may not exceed the sum of their settings.
  EXPECT_GE(*low, shape.baseHeight);
  EXPECT_LE(*high, shape.baseHeight + shape.hillHeight + shape.mountainHeight);
}

TEST(GenerateHeightFieldTest, WithoutHillsOrMountainsTheGroundIsTheBaseHeight) {
  TerrainShape shape;
  shape.resolution = 17;
  shape.baseHeight = 12;
  shape.hillHeight = 0;
  shape.mountainHeight = 0;
  for (const float h : GenerateHeightField(shape, 3).heights) EXPECT_FLOAT_EQ(h, 12);
}

TEST(GenerateHeightFieldTest, AnUnusableResolutionIsNamedAndReplaced) {
  // The last log line is read below, so lines left from earlier work are dropped first.
  log::Clear();
  TerrainShape shape;
  shape.resolution = 1;
  const HeightField field = GenerateHeightField(shape, 1);
  // Two points a side is the smallest grid that still has a cell, hence four heights.
  EXPECT_EQ(field.resolution, 2);
  EXPECT_EQ(field.heights.size(), 4u);
  // This has to be an assertion that ends the test: with no lines, Count() - 1 would not name a
  // line.
  ASSERT_GE(log::Count(), 1u);
  EXPECT_NE(log::LineAt(log::Count() - 1)->find("TerrainShape.resolution 1"), std::string::npos);
}

// ---- primitives ----

struct PrimitiveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  MeshRef (*make)();
  Vector3 boundsMin, boundsMax;
  // Decides whether the edge test expects no open edges or the plane's rim.
  bool closed;
  Vector3 inside;                    // a point inside (closed ones are convex), or below the plane
  float (*surfaceError)(Vector3 p);  // how far a vertex lies from the shape's surface
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of the struct's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

float Radial(Vector3 p) { return std::hypot(p.x, p.z); }

// Each surfaceError returns 0 on the ideal shape. The capsule measures from its core segment: (0,
// 1, 0) clamps to (0, 0.5, 0), which is 0.5 away, so the error is 0. Cylinder caps and the cone's
// base accept points anywhere within the radius, since they are discs. The cone's inner point is
// raised to 0.3 because the origin lies on its base.
const PrimitiveCase kPrimitives[] = {
    {"Box", [] { return Primitives::Box(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {0, 0, 0},
     [](Vector3 p) { return std::abs(std::max({std::abs(p.x), std::abs(p.y), std::abs(p.z)}) - 0.5f); }},
    {"Sphere", [] { return Primitives::Sphere(12); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true, {0, 0, 0},
     [](Vector3 p) { return std::abs(glm::length(p) - 0.5f); }},
    {"Capsule", [] { return Primitives::Capsule(10); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {0, 0, 0},
     [](Vector3 p) { return std::abs(glm::length(p - Vector3(0, std::clamp(p.y, -0.5f, 0.5f), 0)) - 0.5f); }},
    {"Cylinder", [] { return Primitives::Cylinder(12); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true, {0, 0, 0},
     [](Vector3 p) { return std::abs(p.y) > 1 - 1e-5f ? std::max(Radial(p) - 0.5f, 0.0f) : std::abs(Radial(p) - 0.5f); }},
    {"Cone", [] { return Primitives::Cone(12); }, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, true, {0, 0.3f, 0},
     [](Vector3 p) { return p.y < 1e-5f ? std::max(Radial(p) - 0.5f, 0.0f) : std::abs(Radial(p) - 0.5f * (1 - p.y)); }},
    {"Plane", [] { return Primitives::Plane(4); }, {-5, 0, -5}, {5, 0, 5}, false, {0, -1, 0},
     [](Vector3 p) { return std::abs(p.y) + std::max(std::max(std::abs(p.x), std::abs(p.z)) - 5, 0.0f); }},
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsAWhiteFlatShadedOutwardFacingSurfaceOfTheRightSize) {
  const PrimitiveCase& c = GetParam();
  const MeshRef mesh = c.make();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(c.make(), mesh) << "built once and shared";
  ASSERT_FALSE(mesh->indices.empty());
  // Assertions rather than expectations, because the loops below index the vertices through these
  // values and would read out of bounds on a broken mesh.
  ASSERT_EQ(mesh->indices.size() % 3, 0u);
  for (const std::uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());

  // Bounds: X and Y reach the full size; Z only as far as the segments' angles come.
  ExpectNear(Vector3(mesh->boundsMin.x, mesh->boundsMin.y, 0), Vector3(c.boundsMin.x, c.boundsMin.y, 0), 1e-5f);
  ExpectNear(Vector3(mesh->boundsMax.x, mesh->boundsMax.y, 0), Vector3(c.boundsMax.x, c.boundsMax.y, 0), 1e-5f);
  // Ten even segments starting on the X axis reach only 0.5 * sin 72° = 0.4755 along Z, which is
  // 0.0245 short and within the tolerance.
  EXPECT_NEAR(mesh->boundsMin.z, c.boundsMin.z, 0.03f);
  EXPECT_NEAR(mesh->boundsMax.z, c.boundsMax.z, 0.03f);

  for (const Vertex& v : mesh->vertices) {
    EXPECT_EQ(v.color, kWhite);
    EXPECT_LT(c.surfaceError(v.position), 1e-4f) << "off the surface at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
  }
  for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
    const Triangle tri = TriangleAt(*mesh, t);
    const Vector3 winding = WindingNormal(tri);
    const Vector3 centre = (tri.a.position + tri.b.position + tri.c.position) / 3.0f;
    // In a convex shape, the line from an inner point to a face's centre leaves through that face,
    // so it must agree with the outward normal. The plane's point lies below it, which makes up
    // the outward side.
    EXPECT_GT(glm::dot(winding, centre - c.inside), 0) << "triangle " << t << " winds inward";
    // All three vertex normals must match the face, which gives flat shading. Faces at an angle to
    // each other therefore cannot share vertices.
    for (const Vertex* v : {&tri.a, &tri.b, &tri.c})
      EXPECT_GT(glm::dot(v->normal, winding), 0.9999f) << "triangle " << t << ": its normal is not the face's";
  }
}

TEST_P(PrimitiveTest, ClosedShapesHaveNoHolesAndEveryEdgeIsSharedTheOtherWayRound) {
  const PrimitiveCase& c = GetParam();
  // Holds the mesh for as long as the plain reference below is in use.
  const MeshRef kept = c.make();
  const Mesh& mesh = *kept;
  // Faces have their own vertices, so edges are matched by position.
  auto key = [](Vector3 p) {
    // Positions become whole ten-thousandths, so 0.5 turns into 5000. Corners that differ by tiny
    // rounding errors, or by the sign of zero, usually get the same key; comparing the floats
    // directly would report false gaps.
    return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
  };
  using Point = decltype(key(Vector3()));
  std::map<std::pair<Point, Point>, int> directed;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const Triangle tri = TriangleAt(mesh, t);
    const Vector3 p[3] = {tri.a.position, tri.b.position, tri.c.position};
    // Walks the edges a to b, b to c and c to a. Two neighbours with matching winding run along
    // their common edge in opposite directions, so each direction should be counted once.
    for (int e = 0; e < 3; ++e) ++directed[{key(p[e]), key(p[(e + 1) % 3])}];
  }
  int open = 0;
  for (const auto& [edge, count] : directed) {
    EXPECT_EQ(count, 1) << "an edge used twice in the same direction: two faces disagree on their winding";
    // An edge without its reverse borders on one face only, which is a hole in a closed shape.
    if (!directed.contains({edge.second, edge.first})) ++open;
  }
  if (c.closed)
    EXPECT_EQ(open, 0);
  else
    EXPECT_EQ(open, 4 * 4) << "the plane's rim: 4 sides of 4 cells";
}

// What the player sees: a face turned toward the camera runs counter-clockwise on the screen,
// one turned away runs clockwise (and a renderer culling back faces drops it).
TEST_P(PrimitiveTest, FacesTowardTheCameraRunCounterClockwiseOnScreen) {
  BuildList scenes;
  scenes.Add("Empty", [](World&) {});
  Engine engine(std::move(scenes), PrefabLibrary{});
  engine.Start();
  GameObject* eye = engine.world().CreateObject("camera");
  // The height also keeps the plane testable: from y = 0 each of its triangles would be edge-on
  // and skipped, and the final check would fail.
  eye->transform().localPosition = {0.3f, 0.8f, -12};  // looking along +Z, a little above
  const Camera* camera = eye->AddComponent<Camera>();

  const MeshRef kept = GetParam().make();
  const Mesh& mesh = *kept;
  int toward = 0;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const Triangle tri = TriangleAt(mesh, t);
    // Positive when the eye is on the side the normal points to. This uses the stored normal,
    // independently of the corner order that is tested below.
    const float facing = glm::dot(eye->transform().position() - tri.a.position, tri.a.normal);
    // Such a face covers almost no area on the screen, so rounding could decide the sign.
    if (std::abs(facing) < 1e-3f) continue;  // edge-on
    const Vector3 a = camera->WorldToScreenPoint(tri.a.position), b = camera->WorldToScreenPoint(tri.b.position),
                  c = camera->WorldToScreenPoint(tri.c.position);
    // Twice the signed area, with screen Y running up: (0, 0), (1, 0), (0, 1) gives 1, and
    // swapping the last two gives -1.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);  // > 0: counter-clockwise
    if (facing > 0) ++toward;
    EXPECT_EQ(area > 0, facing > 0) << "triangle " << t;
  }
  // Proves that the loop saw at least one front face, and not just back faces or skipped ones.
  EXPECT_GT(toward, 0);
}

// The lambda turns the case name into part of the test's name, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveTest, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- terrain mesh and colours ----

TEST(TerrainMeshTest, TwoFlatUpwardTrianglesPerCellLyingOnTheField) {
  TerrainShape shape;
  shape.resolution = 9;
  shape.size = 80;
  shape.flatCentre = {20, 60};
  shape.flatRadius = 10;
  const HeightField field = GenerateHeightField(shape, 5);
  const MeshRef mesh = BuildTerrainMesh(field, TerrainColours::Grassland());
  // Nine points a side make 8 by 8 cells, each with two triangles of three vertices of their own:
  // 384 in all.
  ASSERT_EQ(mesh->vertices.size(), 8u * 8u * 6u);
  ASSERT_EQ(mesh->indices.size(), 8u * 8u * 6u);

  float coveredArea = 0;
  for (std::size_t t = 0; t < mesh->indices.size() / 3; ++t) {
    const Triangle tri = TriangleAt(*mesh, t);
    const Vector3 winding = WindingNormal(tri);
    EXPECT_GT(winding.y, 0) << "triangle " << t << " faces down";
    EXPECT_EQ(tri.a.color, tri.b.color);
    EXPECT_EQ(tri.a.color, tri.c.color);
    for (const Vertex* v : {&tri.a, &tri.b, &tri.c}) {
      EXPECT_GT(glm::dot(v->normal, winding), 0.9999f);
      // Triangles and bilinear sampling agree at grid points but can differ inside a cell, so the
      // comparison is made at the vertices.
      EXPECT_NEAR(v->position.y, field.Sample(v->position.x, v->position.z), 1e-3) << "off the field";
    }
    const Vector3 ab = tri.b.position - tri.a.position, ac = tri.c.position - tri.a.position;
    // Area as seen from above, leaving out height: a triangle covering half of a 10 by 10 cell
    // adds 50 however steep it is, and 128 of them make 6400.
    coveredArea += std::abs(ab.x * ac.z - ab.z * ac.x) / 2;
  }
  EXPECT_NEAR(coveredArea, 80 * 80, 1e-1) << "the cells are covered once, with no gaps or overlaps";
  ExpectNear(mesh->boundsMin, {0, *std::min_element(field.heights.begin(), field.heights.end()), 0}, 1e-3f);
}

TEST(TerrainMeshTest, TheRampPutsGrassLowRockOnCliffsAndSnowOnlyOnHighGentleGround) {
  const TerrainColours c = TerrainColours::Grassland();
  // Steepness is weighed along with height: at height 0.1, upward values of 1, 0.75 and 0.5 give
  // grass, dirt and rock. At 0.95 the same fall from 1 to 0.5 turns snow into rock.
  const struct {
    float height, upward;
    Color expected;
    const char* what;
  } cases[] = {
      {0.1f, 1, c.grass, "low meadow"},     {0.4f, 1, c.darkGrass, "higher meadow"},
      {0.6f, 1, c.dirt, "mid-high ground"}, {0.72f, 1, c.rock, "bare heights"},
      {0.1f, 0.75f, c.dirt, "a low bank"},  {0.1f, 0.5f, c.rock, "a low cliff"},
      {0.95f, 1, c.snow, "a high top"},     {0.95f, 0.5f, c.rock, "a high cliff holds no snow"},
  };
  for (const auto& k : cases) EXPECT_EQ(TerrainRampColour(c, k.height, k.upward), k.expected) << k.what;
}

struct PresetCase {
  const char* name;
  TerrainColours (*make)();
};
void PrintTo(const PresetCase& c, std::ostream* os) { *os << c.name; }

class TerrainPresetTest : public ::testing::TestWithParam<PresetCase> {};

// Finds the ramp colour closest to a face's colour, so the tests need no exact match. The name
// comes back through the pointer, which must not be null; it points to a string literal and stays
// valid after the call.
Color Nearest(const TerrainColours& c, Color colour, const char** name) {
  const std::pair<const char*, Color> ramp[] = {
      {"grass", c.grass}, {"darkGrass", c.darkGrass}, {"dirt", c.dirt}, {"rock", c.rock}, {"snow", c.snow}};
  // Plain distance in red, green and blue; alpha plays no part. On a tie the earlier ramp entry
  // stays, because the comparison below is strict.
  auto distance = [&](Color a) { return std::hypot(a.r - colour.r, a.g - colour.g, a.b - colour.b); };
  const auto* best = &ramp[0];
  for (const auto& entry : ramp)
    if (distance(entry.second) < distance(best->second)) best = &entry;
  *name = best->first;
  return best->second;
}

// A plain, a cliff and a plateau, coloured by each preset.
TEST_P(TerrainPresetTest, PlainIsGrassCliffIsRockAndThePlateauIsWhiteSnow) {
  const TerrainColours colours = GetParam().make();
  HeightField field;
  field.resolution = 9;
  field.size = 80;
  // Points are 10 apart, so columns 0 to 3 form the plain up to x = 30 and columns 4 to 8 the
  // plateau from x = 40. The one column of cells between them climbs 100 over 10.
  for (int row = 0; row < 9; ++row)
    for (int col = 0; col < 9; ++col) field.heights.push_back(col < 4 ? 0.0f : 100.0f);
  const MeshRef kept = BuildTerrainMesh(field, colours);
  const Mesh& mesh = *kept;
  int checked = 0;
  for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
    const Triangle tri = TriangleAt(mesh, t);
    // The average of the corners lies a third or two thirds into a cell, for example at 33.3 or
    // 36.7 on the cliff, so no triangle falls on the limits 30 and 40.
    const float x = (tri.a.position.x + tri.b.position.x + tri.c.position.x) / 3;
    const char* expected = x < 30 ? "grass" : x < 40 ? "rock" : "snow";
    const char* got = nullptr;
    Nearest(colours, tri.a.color, &got);
    EXPECT_STREQ(got, expected) << "triangle at x " << x;
    if (x > 40) {
      EXPECT_GT(std::min({tri.a.color.r, tri.a.color.g, tri.a.color.b}), 0.85f) << "the snow is white-ish";
    }
    ++checked;
  }
  EXPECT_EQ(checked, 8 * 8 * 2);
}

TEST_P(TerrainPresetTest, OnAGeneratedFieldTheSnowfieldIsMostlySnowAndTheOthersMostlyGrass) {
  const TerrainColours colours = GetParam().make();
  const MeshRef kept = BuildTerrainMesh(GenerateHeightField(TerrainShape{}, 21), colours);
  const Mesh& mesh = *kept;
  std::map<std::string, int> share;
  // Takes one vertex per face. This relies on the mesh storing each face's three vertices next to
  // each other in a single colour.
  for (std::size_t v = 0; v < mesh.vertices.size(); v += 3) {
    const char* name = nullptr;
    Nearest(colours, mesh.vertices[v].color, &name);
    ++share[name];
  }
  const int faces = static_cast<int>(mesh.vertices.size() / 3);
  if (std::string(GetParam().name) == "Snowfield") {
    EXPECT_GT(share["snow"], faces / 2);
  } else {
    // A colour that did not occur reads as 0 here, since looking up a missing key in the map
    // inserts a zero.
    EXPECT_GT(share["grass"] + share["darkGrass"], faces / 2);
    EXPECT_GT(share["snow"], 0) << "the highest tops still carry snow";
  }
  EXPECT_GT(share["rock"], 0) << "steep faces show rock";
}

INSTANTIATE_TEST_SUITE_P(Presets, TerrainPresetTest,
                         ::testing::Values(PresetCase{"Grassland", &TerrainColours::Grassland},
                                           PresetCase{"Autumn", &TerrainColours::Autumn},
                                           PresetCase{"Snowfield", &TerrainColours::Snowfield}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the scenery built on it ----

class SceneryTest : public EmptySceneTest {
 protected:

  // Every model root under a group, with its world position.
  static std::vector<Vector3> Positions(const GameObject& group) {
    std::vector<Vector3> at;
    // Looks at direct children only, so a model's own parts are not counted. The order of the
    // children is kept, and the scatter test compares by it.
    for (const Transform* model : group.transform().children()) at.push_back(model->position());
    return at;
  }
  // The highest and lowest world heights the model's parts reach.
  static Vector2 HeightSpan(const Transform& model) {
    // Starts inside out so that the first vertex sets both ends. A model without any vertices
    // would keep these values.
    Vector2 span{1e30f, -1e30f};
    // A lambda cannot refer to itself by name, so it receives itself as a parameter in order to
    // visit the children.
    auto visit = [&](const Transform& t, auto& self) -> void {
      if (const auto* r = t.gameObject().GetComponent<MeshRenderer>())
        for (const Vertex& v : r->mesh->vertices) {
          // The part's full world matrix is used, with w = 1 so that its position counts too. Each
          // renderer visited must have a mesh.
          const float y = (t.localToWorldMatrix() * Vector4(v.position, 1)).y;
          span = {std::min(span.x, y), std::max(span.y, y)};
        }
      for (const Transform* child : t.children()) self(*child, self);
    };
    visit(model, visit);
    return span;
  }
};

TEST_F(SceneryTest, TerrainObjectCarriesTheFieldAndItsMesh) {
  TerrainShape shape;
  shape.resolution = 33;
  GameObject* ground = content::AddTerrain(world(), shape, TerrainColours::Autumn(), 4);
  EXPECT_EQ(ground->name, "Terrain");
  ExpectNear(ground->transform().position(), {0, 0, 0});
  Terrain* terrain = ground->GetComponent<Terrain>();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(Terrain::activeTerrain(), terrain);
  // The field is generated again from the same shape and seed and compared exactly, which shows
  // that both arguments reach the generator unchanged.
  EXPECT_EQ(terrain->field.heights, GenerateHeightField(shape, 4).heights);
  const auto* renderer = ground->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh->vertices.size(), 32u * 32u * 6u);
}

TEST_F(SceneryTest, ScatteredModelsStandOnTheGroundAwayFromThePlayerAndRepeatForASeed) {
  TerrainShape shape;
  shape.resolution = 65;
  const Terrain& terrain = *content::AddTerrain(world(), shape, TerrainColours::Grassland(), 9)->GetComponent<Terrain>();
  content::ScatterSpec plan;
  plan.pines = 20;
  plan.broadleaves = 10;
  plan.rocks = 15;
  GameObject* scenery = content::Scatter(world(), terrain, plan, 77);
  EXPECT_EQ(scenery->name, "Scenery");
  GameObject& trees = scenery->transform().Find("trees")->gameObject();
  GameObject& rocks = scenery->transform().Find("rocks")->gameObject();
  const std::vector<Vector3> treeSpots = Positions(trees), rockSpots = Positions(rocks);
  ASSERT_EQ(treeSpots.size(), 30u);
  ASSERT_EQ(rockSpots.size(), 15u);
  for (const std::vector<Vector3>* spots : {&treeSpots, &rockSpots})
    for (const Vector3 at : *spots) {
      EXPECT_NEAR(at.y, terrain.SampleHeight(at), 1e-3) << "floating or buried";
      // Distance is measured over the ground, ignoring height.
      EXPECT_GE(glm::distance(Vector2(at.x, at.z), plan.clearCentre), plan.clearRadius);
      // The cosine shrinks as the angle grows, so a minimum for the normal's Y is a maximum for
      // the slope. Rocks may stand 10 degrees steeper than the plan's limit; trees are held to the
      // limit itself further down.
      EXPECT_GE(terrain.field.Normal(at.x, at.z).y, std::cos(glm::radians(plan.steepestDegrees + 10)) - 1e-4f);
    }
  const auto [lowest, highest] = std::minmax_element(terrain.field.heights.begin(), terrain.field.heights.end());
  for (const Vector3 at : treeSpots) {
    EXPECT_GE(terrain.field.Normal(at.x, at.z).y, std::cos(glm::radians(plan.steepestDegrees)) - 1e-4f);
    // The tree line is a share of the field's own height range: with heights from 0 to 100 and a
    // share of 0.6, no tree may stand above 60.
    EXPECT_LE(at.y, *lowest + (*highest - *lowest) * plan.treeLine + 1e-3f) << "a tree above the tree line";
  }

  // A second scatter with the same seed adds the very same models to the same groups.
  EXPECT_EQ(content::Scatter(world(), terrain, plan, 77), scenery);
  const std::vector<Vector3> twice = Positions(trees);
  ASSERT_EQ(twice.size(), 60u);
  // New models are appended, so entries 30 to 59 belong to the second scatter and must equal the
  // first 30 exactly, in order.
  EXPECT_TRUE(std::equal(treeSpots.begin(), treeSpots.end(), twice.begin() + 30));
  // Models 0 and 30 are the same tree from the two runs, so their number of parts must match as
  // well as their place.
  EXPECT_EQ(trees.transform().children()[0]->children().size(), trees.transform().children()[30]->children().size());
  content::Scatter(world(), terrain, plan, 78);
  // The third scatter starts at entry 60, after two runs of 30 trees.
  EXPECT_NE(Positions(trees)[60], treeSpots[0]) << "another seed, another layout";

  // A set-up can take the rocks away and keep the trees.
  rocks.SetActive(false);
  // Only the group was switched off; the model is inactive through its parent, while the trees
  // under their own group are untouched.
  EXPECT_FALSE(rocks.transform().children()[0]->gameObject().activeInHierarchy());
  EXPECT_TRUE(trees.transform().children()[0]->gameObject().activeInHierarchy());
}

TEST_F(SceneryTest, TreesRiseFromBelowTheGroundToTheirHeightInNestedParts) {
  // A base away from the origin, 5 above it, shows that heights are measured from the base and not
  // from zero.
  const Vector3 base{10, 5, -3};
  for (const content::Season season : {content::Season::Summer, content::Season::Autumn, content::Season::Winter})
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      GameObject* pine = content::BuildPine(world(), nullptr, base, 12, seed, season);
      GameObject* broadleaf = content::BuildBroadleaf(world(), nullptr, base, 9, seed, season);
      for (const auto& [model, height] : {std::pair{pine, 12.0f}, std::pair{broadleaf, 9.0f}}) {
        const Vector2 span = HeightSpan(model->transform());
        EXPECT_LT(span.x, base.y) << model->name << " floats above the ground";
        // The tolerance grows with the tree: 1.2 for the pine of 12 and 0.9 for the broadleaf of
        // 9.
        EXPECT_NEAR(span.y, base.y + height, height * 0.1f) << model->name << " seed " << seed;
        EXPECT_NE(model->transform().Find("Trunk"), nullptr);
      }
      const Transform* crown = pine->transform().Find("Crown1");
      ASSERT_NE(crown, nullptr);
      EXPECT_EQ(crown->Find("Snow") != nullptr, season == content::Season::Winter) << "snow rests on a winter pine's tiers";
    }
}

// A tree's trunk and the thick of its crown, and a boulder, stop a shot; a shot a little beside
// them flies on.
TEST_F(SceneryTest, TrunksCrownsAndBouldersStopAShotThatPassesBesideThem) {
  // The models stand 20 apart along X while the shots fly along Z, so a shot can meet only the
  // model it is aimed at.
  GameObject* pine = content::BuildPine(world(), nullptr, {0, 0, 0}, 12, 3);
  GameObject* broadleaf = content::BuildBroadleaf(world(), nullptr, {20, 0, 0}, 9, 3);
  GameObject* rock = content::BuildRock(world(), nullptr, {40, 0, 0}, 2, 3);
  Frames(1);
  const struct {
    const char* what;
    Vector3 from;
    GameObject* stops;
  } shots[] = {
      {"the pine's trunk", {0, 1, -10}, pine},        {"the pine's crown", {0, 6, -10}, pine},
      {"beside the pine", {4, 1, -10}, nullptr},      {"the broadleaf's trunk", {20, 1, -10}, broadleaf},
      {"its crown", {20, 6.5f, -10}, broadleaf},      {"above it", {20, 14, -10}, nullptr},
      {"the boulder", {40, 0.4f, -10}, rock},         {"beside the boulder", {43, 0.4f, -10}, nullptr},
  };
  for (const auto& shot : shots) {
    RaycastHit hit;
    // From z = -10 a reach of 20 ends at z = 10, well past the models at z = 0.
    const bool struck = Physics::Raycast(shot.from, {0, 0, 1}, hit, 20);
    // The hit must name the model's root object, although the trunk is a child part. The hit is
    // read only after a strike.
    EXPECT_EQ(struck ? hit.gameObject() : nullptr, shot.stops) << shot.what;
  }
}

TEST_F(SceneryTest, WaterIsASeeThroughLakeAtItsHeight) {
  // The centre's Y of 50 differs from the water height on purpose: the lake must end up at 3.5,
  // taking only X and Z from the centre.
  GameObject* water = content::AddWater(world(), {120, 50, 80}, 60, 3.5f);
  EXPECT_EQ(water->name, "Water");
  ExpectNear(water->transform().position(), {120, 3.5f, 80});
  const auto* renderer = water->GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->material, MaterialKind::Water);
  EXPECT_LT(renderer->color.a, 1);
  // The mesh's far corner is carried into the world, so mesh size and object scale are checked
  // together: half of 60 is 30 from the centre.
  const Vector4 corner = water->transform().localToWorldMatrix() * Vector4(renderer->mesh->boundsMax, 1);
  EXPECT_NEAR(corner.x - 120, 30, 1e-3) << "the lake is 60 across";
}

}  // namespace
