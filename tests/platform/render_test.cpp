// Cameras, layer masks, render settings and the terrain's height lookup, without pixels.

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/Platform.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace {

// Checks cameras, scene settings and terrain by comparing computed numbers, with nothing drawn.
// Before each test the fixture builds a new engine with two scenes and starts it, so objects can
// go straight into its world. The camera tests pose cameras through a shared helper and query them
// directly, while the settings test must also run a frame after asking for a scene.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildList scenes;
    scenes.Add("Day", [](World&) {});
    scenes.Add("Night", [](World&) { RenderSettings().skybox = "night"; });
    engine = std::make_unique<Engine>(std::move(scenes), PrefabLibrary{});
    engine->Start();
  }
  Camera* MakeCamera(Vector3 position, Vector3 euler, float depth = 0) {
    GameObject* o = engine->world().CreateObject("camera");
    o->transform().localPosition = position;
    o->transform().localRotation = Euler(euler);
    auto* camera = o->AddComponent<Camera>();
    camera->depth = depth;
    return camera;
  }
  std::unique_ptr<Engine> engine;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RenderTest, WorldToScreenKnowsLeftRightUpDownAndDistance) {
  Camera* camera = MakeCamera({10, 2, 0}, {0, 90, 0});  // looking along +X
  // Straight ahead: the screen's centre, z the distance along the view.
  ExpectNear(camera->WorldToScreenPoint({30, 2, 0}), {512, 384, 20});
  // Screen x grows to the right, so a point on the camera's right must land past the centre at
  // 512.
  const Vector3 right = camera->WorldToScreenPoint({30, 2, -5});  // facing +X, -Z is on the right
  EXPECT_GT(right.x, 512);
  EXPECT_NEAR(right.y, 384, 1e-3);
  const Vector3 up = camera->WorldToScreenPoint({30, 6, 0});
  EXPECT_GT(up.y, 384);
  EXPECT_NEAR(up.x, 512, 1e-3);
  EXPECT_LT(camera->WorldToScreenPoint({0, 2, 0}).z, 0) << "behind the camera";
}

TEST_F(RenderTest, ScreenAndViewportPointsGoBackToTheWorld) {
  Camera* camera = MakeCamera({1, 5, -3}, {-20, 35, 0});
  camera->fieldOfView = 40;
  // The third component is distance along the view in world units, not a 0 to 1 depth. The
  // tolerance is wider because the float round trip reaches 900 units out.
  for (const Vector3 screen : {Vector3(512, 384, 50), Vector3(0, 0, 0.3f), Vector3(1024, 768, 900), Vector3(100, 700, 7)})
    ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 2e-2f);
  // The viewport's bottom-left corner on the near plane lies left of, below and in front of the eye.
  const Vector3 corner = camera->ViewportToWorldPoint({0, 0, camera->nearClipPlane});
  // Undoing the camera's position and rotation leaves the corner in camera axes, where z is the
  // distance ahead.
  const Vector3 local = glm::inverse(camera->transform().rotation()) * (corner - camera->transform().position());
  EXPECT_LT(local.x, 0);
  EXPECT_LT(local.y, 0);
  EXPECT_NEAR(local.z, camera->nearClipPlane, 1e-4);
  const Ray ray = camera->ScreenPointToRay({512, 384});
  ExpectNear(ray.direction, camera->transform().forward());
}

TEST_F(RenderTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
  // Created first but with the higher depth, so creation order would give the wrong list below.
  Camera* gunView = MakeCamera({}, {}, 1);
  gunView->cullingMask = 1u << 8;  // only the rifle's layer
  Camera* eye = MakeCamera({}, {}, 0);
  eye->gameObject().SetTag("MainCamera");
  // Its depth of -1 would put it first if disabled cameras were listed.
  Camera* off = MakeCamera({}, {}, -1);
  off->SetEnabled(false);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{eye, gunView}));
  EXPECT_EQ(Camera::main(), eye);
  EXPECT_TRUE(gunView->Renders(8));
  EXPECT_FALSE(gunView->Renders(0));
  EXPECT_TRUE(eye->Renders(31));
  // Layers run from 0 to 31; 32 has no bit in a 32-bit mask and must be refused.
  EXPECT_FALSE(eye->Renders(32));
  eye->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), gunView) << "without a main-tagged camera, the first one";
}

TEST_F(RenderTest, EachSceneStartsFromTheDefaultSettings) {
  RenderSettings().fog = true;
  // Night's builder sets only the skybox, so fog can be false afterwards only through a reset.
  SceneManager::LoadScene("Night");
  engine->Frame(1.0f / 60);
  EXPECT_EQ(RenderSettings().skybox, "night");
  EXPECT_FALSE(RenderSettings().fog) << "fog set in the scene before does not carry over";
  SceneManager::LoadScene("Day");
  engine->Frame(1.0f / 60);
  EXPECT_EQ(RenderSettings().skybox, "day");
  // Fatal on failure, because the next line dereferences the result.
  ASSERT_NE(FindSky("night"), nullptr);
  EXPECT_TRUE(FindSky("night")->moon);
  EXPECT_EQ(FindSky("cloudy"), nullptr);
}

TEST_F(RenderTest, TerrainHeightIsSampledInWorldCoordinates) {
  GameObject* ground = engine->world().CreateObject("Terrain");
  ground->transform().localPosition = {-50, 3, -50};  // the field's corner
  auto* terrain = ground->AddComponent<Terrain>();
  // Three points across 100 units stand 50 apart, at -50, 0 and 50 in world x and z.
  terrain->field.resolution = 3;
  terrain->field.size = 100;
  terrain->field.heights = {0, 0, 0,  //
                            0, 10, 0,  //
                            0, 0, 20};
  EXPECT_EQ(Terrain::activeTerrain(), terrain);
  EXPECT_NEAR(terrain->SampleHeight(0, 0), 13, 1e-4) << "the middle grid point, plus the terrain's height";
  // World 25 is 75 from the corner, grid position 1.5, so the four heights 10, 0, 0 and 20 weigh
  // equally: 30 / 4 = 7.5.
  EXPECT_NEAR(terrain->SampleHeight(25, 25), 3 + 7.5f, 1e-4) << "between points, bilinear";
  EXPECT_NEAR(terrain->SampleHeight(500, 500), 23, 1e-4) << "clamped at the edge";
}

}  // namespace
