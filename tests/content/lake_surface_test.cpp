// The lake's surface: in a window a grid whose vertex alpha says how deep the water stands over
// the ground, on the same plane (and bounds, which the splash test reads) as the primitive that
// headless runs keep.

#include <gtest/gtest.h>

#include "support/EmptySceneTest.h"

#include "content/Scenery.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace {

class LakeSurfaceTest : public EmptySceneTest {
 protected:
  void SetUp() override {
    EmptySceneTest::SetUp();
    // Ground rising along +X from 0 to 10 over 200 units: height x / 20.
    GameObject* ground = world().CreateObject("Terrain");
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->field.resolution = 3;
    terrain->field.size = 200;
    terrain->field.heights = {0, 5, 10, 0, 5, 10, 0, 5, 10};
  }
  void TearDown() override {
    WindowDraws() = drewBefore;
    EmptySceneTest::TearDown();
  }
  // Water 5 high over the middle, 100 across: from x = 50 (2.5 deep) to x = 150 (under the ground).
  const Mesh& Lake(bool window) {
    WindowDraws() = window;
    water = content::AddWater(world(), {100, 0, 100}, 100, 5);
    return *water->GetComponent<MeshRenderer>()->mesh;
  }
  const bool drewBefore = WindowDraws();
  GameObject* water = nullptr;
};

TEST_F(LakeSurfaceTest, AWindowsLakeCarriesTheDepthOverTheGroundInItsVertexAlpha) {
  const Mesh& mesh = Lake(true);
  const struct {
    float worldX;
    float alpha;
    const char* where;
  } cases[] = {
      {50, 1.0f, "2.5 deep: deep water"},
      {75, 0.5f, "1.25 deep: the shallows"},
      {100, 0.0f, "the shoreline"},
      {150, 0.0f, "under the ground beyond the shore"},
  };
  const Transform& t = water->transform();
  for (const auto& c : cases) {
    int found = 0;
    for (const Vertex& v : mesh.vertices) {
      const float x = t.position().x + v.position.x * t.localScale.x;
      if (std::abs(x - c.worldX) > 1e-3f) continue;
      ++found;
      EXPECT_NEAR(v.color.a, c.alpha, 1e-3f) << c.where;
    }
    EXPECT_GT(found, 0) << c.where << ": no vertex on that line";
  }
}

TEST_F(LakeSurfaceTest, TheGridKeepsThePlanesBoundsAndFacesUp) {
  const Mesh& mesh = Lake(true);
  const Mesh& plane = *Primitives::Plane();
  EXPECT_EQ(mesh.boundsMin, plane.boundsMin);
  EXPECT_EQ(mesh.boundsMax, plane.boundsMax);
  ASSERT_FALSE(mesh.indices.empty());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                  c = mesh.vertices[mesh.indices[i + 2]].position;
    // Counter-clockwise seen from above, in this world's handedness.
    ASSERT_GT(glm::cross(c - a, b - a).y, 0) << "triangle " << i / 3;
  }
}

TEST_F(LakeSurfaceTest, AHeadlessRunKeepsThePlanePrimitive) {
  EXPECT_EQ(&Lake(false), Primitives::Plane().get());
}

}  // namespace
