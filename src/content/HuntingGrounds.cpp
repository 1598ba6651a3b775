#include "content/HuntingGrounds.h"

#include "player/ImpactSurface.h"

#include "content/ArtLibrary.h"
#include "content/PlayerRig.h"
#include "content/Scenery.h"
#include "content/Sounds.h"
#include "menus/waterSound.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "player/ImpactSurface.h"

#include <algorithm>

using namespace rl;

namespace content {
namespace {

enum class Environment { Day, Night, Snow };

// What makes one hunting ground look like itself.
struct GroundLook {
  const char* scene;
  std::uint32_t seed;
  TerrainColours (*colours)();
  Season season;
  Environment environment;
  bool fog;
  bool lake;
  int pines, broadleaves, rocks;
  float facing;  // the player's starting yaw, degrees
};

const GroundLook kGrounds[] = {
    // The night pine forest of the wolves and boars.
    {"Level1", 11, TerrainColours::Grassland, Season::Summer, Environment::Night, false, false, 140, 20, 40, 20},
    // Meadows of rabbits and eagles; their missions bring the night.
    {"Level2", 23, TerrainColours::Grassland, Season::Summer, Environment::Day, false, false, 50, 70, 30, 200},
    // The lake of the ducks, hazy by day.
    {"Level3", 37, TerrainColours::Grassland, Season::Summer, Environment::Day, true, true, 70, 40, 30, 0},
    // The autumn ridge of wolves, boars and eagles, by day.
    {"Level4", 41, TerrainColours::Autumn, Season::Autumn, Environment::Day, false, false, 60, 60, 45, 30},
    // Open meadows of stags and rabbits, by day.
    {"Level5", 53, TerrainColours::Grassland, Season::Summer, Environment::Day, false, false, 40, 50, 25, 150},
    // The snow valley of stags and wolves.
    {"Level6", 67, TerrainColours::Snowfield, Season::Winter, Environment::Snow, true, false, 90, 10, 40, 60},
    // The campaign's autumn forest.
    {"Level8", 79, TerrainColours::Autumn, Season::Autumn, Environment::Day, false, false, 110, 50, 35, 270},
    // The campaign's snowfield.
    {"Level9", 83, TerrainColours::Snowfield, Season::Winter, Environment::Snow, true, false, 70, 5, 50, 100},
    // The shooting range: open meadow with a few trees, by day.
    {"Game", 97, TerrainColours::Grassland, Season::Summer, Environment::Day, false, false, 25, 25, 10, 0},
};

// A pale moon that keeps the ground readable at night.
GameObject* AddMoon(World& world) {
  GameObject* moon = world.CreateObject("moonlight");
  moon->transform().localRotation = Euler({35, 140, 0});
  Light* moonlight = moon->AddComponent<Light>();
  moonlight->color = {0.55f, 0.65f, 0.95f, 1};
  moonlight->intensity = 0.45f;
  return moon;
}

void SetSkyAndLight(World& world, const GroundLook& look) {
  RenderSettingsState& settings = RenderSettings();
  GameObject* sun = world.CreateObject("mainlight");
  sun->transform().localRotation = Euler({48, -35, 0});
  Light* sunlight = sun->AddComponent<Light>();
  switch (look.environment) {
    case Environment::Day:
      settings.skybox = "day";
      settings.ambientLight = {0.64f, 0.665f, 0.687f, 1};
      settings.fogColor = {0.70f, 0.78f, 0.84f, 1};
      settings.fogDensity = 0.0032f;
      sunlight->intensity = 0.85f;
      AddMoon(world)->SetActive(false);  // for the set-ups' night rows
      break;
    case Environment::Snow:
      settings.skybox = "snow";
      // Lower than by day: level snow under the sun would otherwise wash out to a flat white.
      settings.ambientLight = {0.60f, 0.62f, 0.66f, 1};
      settings.fogColor = {0.84f, 0.86f, 0.89f, 1};
      settings.fogDensity = 0.0045f;
      sunlight->color = {0.95f, 0.95f, 1.0f, 1};
      sunlight->intensity = 0.6f;
      break;
    case Environment::Night:
      settings.skybox = "night";
      settings.ambientLight = {0.074f, 0.073f, 0.073f, 1};
      // The sun is authored switched off; the moon lights the night.
      sun->SetActive(false);
      AddMoon(world);
      break;
  }
  settings.fog = look.fog;
}

// Each ground's weather over its sky: how cloudy and hazy its days are, and the snow falling
// in the snow scenes.
void SetWeather(const std::string& scene, Environment environment) {
  struct Weather {
    const char* scene;
    float clouds, haze;  // below 0: the sky's own
  };
  static const Weather kWeather[] = {
      {"Level2", 0.35f, -1}, {"Level3", 0.25f, 0.7f}, {"Level4", 0.5f, 0.35f}, {"Level5", 0.2f, 0.15f}, {"Level8", 0.45f, -1},
  };
  RenderSettingsState& settings = RenderSettings();
  for (const Weather& w : kWeather)
    if (scene == w.scene) {
      settings.clouds = w.clouds;
      settings.haze = w.haze;
    }
  settings.snowfall = environment == Environment::Snow;
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Lowers the ground into a basin around `centre` (local X, Z) so that water at `waterLevel`
// fills it, with a shore that climbs back to the land around it.
void CarveLake(HeightField& field, Vector2 centre, float radius, float waterLevel) {
  const float bottom = waterLevel - 3, shore = waterLevel + 1.2f;
  const float step = field.size / static_cast<float>(field.resolution - 1);
  for (int row = 0; row < field.resolution; ++row)
    for (int col = 0; col < field.resolution; ++col) {
      const float d = glm::length(Vector2(static_cast<float>(col) * step, static_cast<float>(row) * step) - centre);
      if (d > radius * 1.6f) continue;
      float& h = field.heights[static_cast<std::size_t>(row * field.resolution + col)];
      const float cap = bottom + (shore - bottom) * SmoothStep(0.5f * radius, radius, d) +
                        std::max(0.0f, h - shore) * SmoothStep(radius, 1.6f * radius, d);
      h = std::min(h, cap);
    }
}

// The tint that turns a layer's picture, on average, into this ground's own colour for it.
Color TintToward(const ImageRef& picture, Color wanted) {
  if (!picture || picture->levels.empty() || picture->levels.back().size() < 4) return wanted;
  const std::vector<std::uint8_t>& mean = picture->levels.back();  // the 1 × 1 level: the picture's average
  auto ratio = [](float want, std::uint8_t have) { return std::clamp(want * 255.0f / std::max<float>(have, 1), 0.3f, 3.0f); };
  return {ratio(wanted.r, mean[0]), ratio(wanted.g, mean[1]), ratio(wanted.b, mean[2]), 1};
}

// In a window the ground is one smooth surface splatted with the generated layers, each tinted
// to the colour this ground has always given it; without one it keeps its faceted colours.
void DressTheGround(MeshRenderer& renderer, const HeightField& field, const TerrainColours& colours, Season season,
                    float shoreHeight) {
  if (!ArtDrawn()) return;
  renderer.mesh = BuildSmoothTerrainMesh(field);
  renderer.material = MaterialKind::Terrain;
  rl::GroundLook& ground = RenderSettings().ground;
  const struct {
    const char* picture;
    Color colour;  // alpha 0: the picture's own colour
    float tile;
  } layers[rl::GroundLook::kLayers] = {
      {"textures/grass", colours.grass, 5},
      {"textures/drygrass", season == Season::Summer ? Color{0, 0, 0, 0} : colours.darkGrass, 6},
      {"textures/dirt", colours.dirt, 7},
      {"textures/rock", colours.rock, 9},
      {"textures/snow", colours.snow, 8},
      {"textures/sand", Color{0, 0, 0, 0}, 6},
  };
  for (int i = 0; i < rl::GroundLook::kLayers; ++i) {
    GroundLayer& layer = ground.layers[i];
    layer.albedo = FindArtTexture(layers[i].picture);
    layer.normal = FindArtTexture(std::string(layers[i].picture) + ".normal");
    layer.tint = layers[i].colour.a > 0 ? TintToward(layer.albedo, layers[i].colour) : Color{1, 1, 1, 1};
    layer.tile = layers[i].tile;
  }
  // Plain names, not a structured binding: the web's compiler (clang 14) cannot capture one in a lambda.
  const auto extremes = std::minmax_element(field.heights.begin(), field.heights.end());
  const auto lowest = extremes.first, highest = extremes.second;
  ground.dryGrass = season == Season::Autumn ? 0.55f : 0.3f;
  ground.dirt = season == Season::Winter ? 0.05f : 0.12f;
  ground.rockSlope = glm::degrees(std::acos(std::clamp(colours.rockBelow, 0.0f, 1.0f)));
  auto line = [&](float share) { return share > 1 ? 1e9f : *lowest + (*highest - *lowest) * share; };
  ground.snowLine = line(colours.snowAbove);
  ground.rockLine = line(colours.rockAbove);
  ground.dirtLine = line(colours.dirtAbove);
  ground.darkGrassLine = line(colours.darkGrassAbove);
  ground.darkGrass = {colours.darkGrass.r / std::max(colours.grass.r, 0.01f), colours.darkGrass.g / std::max(colours.grass.g, 0.01f),
                      colours.darkGrass.b / std::max(colours.grass.b, 0.01f), 1};
  ground.sandLine = shoreHeight;
}

// In a window the grounds grow grass: tufts of the season's kinds, which the renderer stands
// around the player and around where the scope looks. Snowfields keep a few dry stalks poking
// out of the snow. Without a window there is none.
void SowTheGrass(Season season, std::uint32_t seed, float waterLevel) {
  if (!ArtDrawn()) return;
  struct Kind {
    const char* model;
    float weight;
  };
  std::vector<Kind> kinds;
  GrassLook& grass = RenderSettings().grass;
  switch (season) {
    case Season::Summer: kinds = {{"grass/meadow", 5}, {"grass/flowers", 1}}; break;
    case Season::Autumn: kinds = {{"grass/autumn", 1}}; break;
    case Season::Winter:
      kinds = {{"grass/snow_stalks", 1}};
      grass.density = 0.35f;
      grass.onSnow = true;
      break;
  }
  for (const Kind& kind : kinds)
    if (const ArtModel* model = FindArtModel(kind.model)) {
      GrassKind tuft{model->mesh, nullptr, 14, kind.weight};
      if (!model->lods.empty()) {
        tuft.far = model->lods.front().mesh;
        tuft.farDistance = model->lods.front().distance;
      }
      grass.kinds.push_back(tuft);
    }
  grass.waterLevel = waterLevel;
  grass.seed = seed;
}

void PlacePlayer(World& world, const Terrain& terrain, float facing) {
  BuildPlayerRig(world, {kPlayerSpotX, terrain.SampleHeight(kPlayerSpotX, kPlayerSpotZ), kPlayerSpotZ}, facing);
}

// The lake's lapping, looped; its source waits disabled until waterSound sees sound effects on.
void AddWaterSound(World& world, Vector3 lakeCentre) {
  GameObject* object = world.CreateObject("waterSound");
  object->transform().localPosition = lakeCentre;
  auto* source = object->AddComponent<AudioSource>();
  source->clip = sounds::WaterAmbience;
  source->loop = true;
  source->playOnAwake = true;
  source->SetEnabled(false);
  object->AddComponent<waterSound>();
}

const GroundLook* LookOf(const std::string& scene) {
  for (const GroundLook& g : kGrounds)
    if (scene == g.scene) return &g;
  return nullptr;
}

}  // namespace

float HuntingGroundsFacing(const std::string& scene) {
  const GroundLook* look = LookOf(scene);
  return look ? look->facing : 0.0f;
}

void BuildHuntingGrounds(World& world, const std::string& scene, const std::vector<Vector3>& clearings) {
  const GroundLook* look = LookOf(scene);
  if (!look) return;

  SetSkyAndLight(world, *look);
  SetWeather(look->scene, look->environment);
  TerrainShape shape;
  shape.flatCentre = {kPlayerSpotX, kPlayerSpotZ};
  // The hunting ground is a wide, gently rolling bowl, so that animals a hundred units off stand
  // in sight of the player; the hills and mountains rise beyond it.
  shape.flatRadius = kOpenGroundRadius;
  shape.flatBlend = 40;
  GameObject* ground = AddTerrain(world, shape, look->colours(), look->seed);
  Terrain& terrain = *ground->GetComponent<Terrain>();
  const float spotHeight = terrain.SampleHeight(kPlayerSpotX, kPlayerSpotZ);
  const float waterLevel = spotHeight - 0.8f;
  const Vector2 lakeCentre{kPlayerSpotX, kPlayerSpotZ + 95};
  if (look->lake) {
    CarveLake(terrain.field, lakeCentre, 75, waterLevel);
    ground->GetComponent<MeshRenderer>()->mesh = BuildTerrainMesh(terrain.field, look->colours());
  }

  DressTheGround(*ground->GetComponent<MeshRenderer>(), terrain.field, look->colours(), look->season,
                 look->lake ? waterLevel + 0.6f : -1e9f);

  SowTheGrass(look->season, look->seed, look->lake ? waterLevel : -1e9f);

  // A snowfield throws up snow where a shot strikes it, by day and by night.
  if (look->season == Season::Winter) ground->GetComponent<ImpactSurface>()->kind = "snow";
  ground->AddComponent<TerrainCollider>();  // after the lake: the player's controller stands on this ground

  ScatterSpec scatter;
  scatter.pines = look->pines;
  scatter.broadleaves = look->broadleaves;
  scatter.rocks = look->rocks;
  scatter.season = look->season;
  scatter.clearCentre = {kPlayerSpotX, kPlayerSpotZ};
  scatter.clearings = clearings;
  if (look->lake) {
    // The lake lies in front of the player; the trees keep to its shores.
    AddWater(world, {lakeCentre.x, 0, lakeCentre.y}, 240, waterLevel);
    AddWaterSound(world, {lakeCentre.x, waterLevel, lakeCentre.y});
    scatter.lowestGround = waterLevel + 0.8f;
  }
  Scatter(world, terrain, scatter, look->seed * 7 + 1);
  PlacePlayer(world, terrain, look->facing);
}

}  // namespace content
