/*
 * Holds one table that says, for each hunting scene, which set-up component runs it, where its
 * extra player spots lie, and which animals stand at what bearing and distance. Two paths read the
 * table through the same placement function: one lists the ground to keep open, the other creates
 * the objects, so each animal starts in the middle of its own clearing. Creation needs an active
 * terrain and the player's cameras in the world beforehand, since it looks both up itself.
 */
#include "content/Herds.h"

#include <cmath>

#include "content/AnimalPrefabs.h"
#include "content/HuntingGrounds.h"
#include "content/Scenery.h"
#include "hunt/DuckLevelController.h"
#include "hunt/LevelController.h"
#include "hunt/Level_2_Controller.h"
#include "hunt/Level_8_Controller.h"
#include "hunt/Level_9_Controller.h"
#include "hunt/Level_Controller_Snow.h"
#include "hunt/StagInstantiate.h"
#include "hunt/WolfInstantiate.h"
#include "platform/gui/Style.h"
#include "platform/render/Rendering.h"
#include "player/NightVision.h"

using namespace rl;

namespace content {
namespace {

constexpr float kSideBySide = 6;      // units between two animals of a group
constexpr float kHerdClearing = 26;   // open ground around a group: its beat's square and a margin
constexpr float kSpotClearing = 12;   // and around a spot the player is put on

// Turns a compass bearing into a unit vector on the ground, with Vector2's y standing for world z.
// Sine goes first because 0 degrees is +z and angles grow towards +x: 0 gives (0, 1) and 90 gives
// (1, 0).
Vector2 Bearing(float degrees) { return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))}; }

// Each instance is a plain function with the same signature, so the table can store a component
// type as a function pointer. T must derive from SetupScheme, because the result is returned as
// that base for the shared fields to be filled in.
template <class T>
SetupScheme* Attach(GameObject& object) {
  return object.AddComponent<T>();
}

// The lake's two pieces of scenery: broadleaves on the shores by day, pines by night.
void AddLakeScenery(World& world, const Terrain& terrain) {
  // The two groups differ in their starting state as well as in their trees: DuckTree begins
  // switched on and StagTree off. The names must stay as they are for anything that looks the
  // groups up by name.
  const struct {
    const char* name;
    bool pines;
    float bearings[3];
    bool on;
  } groups[] = {{"DuckTree", false, {-48, 52, -62}, true}, {"StagTree", true, {-40, 44, 58}, false}};
  // The seed runs on across both groups, so the six trees get 301 to 306 and no two share one.
  // Adding a bearing to the first group shifts the seeds of the second.
  std::uint32_t seed = 301;
  for (const auto& g : groups) {
    GameObject* group = world.CreateObject(g.name);
    for (float bearing : g.bearings) {
      // Trees stand on a circle of 34 units around the player's default spot. Bearing 52, for
      // example, lies about 26.8 units along x and 20.9 along z from it.
      const Vector2 at = Vector2(kPlayerSpotX, kPlayerSpotZ) + Bearing(bearing) * 34.0f;
      const Vector3 base{at.x, terrain.SampleHeight(at.x, at.y), at.y};
      if (g.pines) BuildPine(world, &group->transform(), base, 11, seed++);
      else BuildBroadleaf(world, &group->transform(), base, 9, seed++);
    }
    // The state is set after the trees are built under the group, so the one switch covers them
    // all.
    group->SetActive(g.on);
  }
}

// The tables read: group, controller, animals, from which spot (nullptr: the player's), bearing,
// distance, and a bird's height.
const std::vector<SceneHerds> kHerds = {
    // The night pine forest: wolves and boars, and the campaign's bear and lion. The player faces 20°.
    {"Level1", Attach<LevelController>, true, {},
     {
         {"wolfnight1", "Wolf_Controller_New", 3, nullptr, 10, 70},
         {"wolfnight2", "Wolf_Controller_New", 2, nullptr, 45, 85},
         {"wolfnight3", "Wolf_Controller", 1, nullptr, -20, 105},
         {"wolfnight4", "Wolf_Idle", 1, nullptr, 70, 75},
         {"wolfnight5", "Wolf_Controller", 1, nullptr, -45, 95},
         {"wolfnight6", "Wolf_Controller_New", 1, nullptr, 95, 95},
         {"wolfnight7", "Wolf_Idle", 1, nullptr, 25, 115},
         {"boar1", "BoarController_Walk", 2, nullptr, 25, 50},
         {"boar2", "BoarController_Walk", 2, nullptr, -10, 80},
         {"boar3", "BoarController_Idle", 1, nullptr, 55, 105},
         {"boar4", "BoarController_Walk", 1, nullptr, -35, 60},
         {"boar5", "BoarController_Idle", 1, nullptr, 80, 55},
         {"boar6", "BoarController_Walk", 1, nullptr, 115, 75},
         {"campaignAnimals", "Bear_Controller_Snow", 1, nullptr, 0, 110},
         {"campaignAnimals", "LionController", 1, nullptr, 60, 115},
     }},
    // The meadows of rabbits and eagles, brought to night by their missions. The player faces 200°.
    {"Level2", Attach<Level_2_Controller>, false, {},
     {
         {"Rabbit1", "Rabbit_ControllerNew", 2, nullptr, 195, 45},
         {"Rabbit2", "Rabbit_Idle", 2, nullptr, 220, 55},
         {"Rabbit3", "Rabbit_ControllerNew", 1, nullptr, 170, 60},
         {"Rabbit4", "Rabbit_Idle", 1, nullptr, 245, 45},
         {"Rabbit5", "Rabbit_ControllerNew", 1, nullptr, 150, 70},
         {"Rabbit6", "Rabbit_ControllerNew", 1, nullptr, 205, 80},
         {"Rabbit7", "Rabbit_ControllerNew", 1, nullptr, 255, 75},
         {"Rabbit8", "Rabbit_Idle", 1, nullptr, 180, 90},
         {"Eagle1", "Eagle_controllerNew", 2, nullptr, 200, 85, 28},
         {"Eagle2", "Eagle_controllerNew", 2, nullptr, 175, 75, 24},
         {"Eagle3", "Eagle_controllerNew", 1, nullptr, 225, 90, 32},
         {"Eagle4", "Eagle_controllerNew", 1, nullptr, 150, 95, 30},
         {"Eagle5", "Eagle_controllerNew", 1, nullptr, 245, 80, 26},
         {"Eagle6", "Eagle_controllerNew", 1, nullptr, 190, 105, 36},
         {"Eagle7", "Eagle_controllerNew", 1, nullptr, 160, 60, 22},
         {"Eagle8", "Eagle_controllerNew", 1, nullptr, 265, 95, 34},
         {"Eagle9", "Eagle_controllerNew", 1, nullptr, 210, 65, 25},
         {"Eagle10", "Eagle_controllerNew", 1, nullptr, 135, 80, 30},
     }},
    // The lake: ducks circle over the water ahead, stags keep to the shores on either hand. The
    // player faces 0°, the lake's middle 95 units ahead.
    {"Level3", Attach<DuckLevelController>, true, {},
     {
         {"Duck1", "Duck_ControllerNew", 2, nullptr, 0, 70, 9},
         {"Duck2", "Duck_ControllerNew", 2, nullptr, -20, 85, 11},
         {"Duck3", "Duck_ControllerNew", 2, nullptr, 20, 85, 10},
         {"Duck4", "Duck_ControllerNew", 1, nullptr, -10, 110, 12},
         {"Duck5", "Duck_ControllerNew", 1, nullptr, 12, 115, 9},
         {"Duck6", "Duck_ControllerNew", 1, nullptr, -30, 65, 8},
         {"Duck7", "Duck_ControllerNew", 1, nullptr, 30, 65, 12},
         {"Duck8", "Duck_ControllerNew", 1, nullptr, 0, 100, 14},
         {"Duck9", "Duck_ControllerNew", 1, nullptr, -35, 100, 10},
         {"Duck10", "Duck_ControllerNew", 1, nullptr, 35, 100, 11},
         {"Duck11", "Duck_ControllerNew", 1, nullptr, -5, 55, 8},
         {"Duck12", "Duck_ControllerNew", 1, nullptr, 8, 90, 13},
         {"Stag1", "StagController_Walking", 2, nullptr, -75, 70},
         {"Stag2", "Stag_Controller", 1, nullptr, 75, 70},
         {"Stag3", "StagController_Walking", 1, nullptr, -105, 60},
         {"Stag4", "Stag_Controller", 1, nullptr, 105, 60},
         {"Stag5", "StagController_Walking", 1, nullptr, -135, 65},
         {"Stag6", "StagController_Walking", 1, nullptr, 135, 65},
         {"Stag7", "Stag_Controller", 1, nullptr, 180, 70},
     },
     AddLakeScenery},
    // The autumn ridge: wolves, boars and eagles, each kind seen from its own spot.
    {"Level4", Attach<WolfInstantiate>, false,
     {{"wolfcampoint", 260, 280, 20}, {"BoarCamPoint1", 330, 265, 70}, {"eagle1campoint", 300, 320, 340},
      {"eagle1campoint2", 285, 330, 10}},
     {
         {"wolf1", "Wolf_Controller", 1, "wolfcampoint", 5, 85},
         {"wolf2", "Wolf_Controller", 1, "wolfcampoint", 40, 100},
         {"wolf3", "Wolf_Controller", 1, "wolfcampoint", -20, 95},
         {"boar1", "BoarController_Walk", 3, "BoarCamPoint1", 55, 55},
         {"boar2", "BoarController_Idle", 3, "BoarCamPoint1", 85, 65},
         {"boar3", "BoarController_Walk", 1, "BoarCamPoint1", 30, 80},
         {"boar4", "BoarController_Idle", 1, "BoarCamPoint1", 110, 50},
         {"boar5", "BoarController_Walk", 1, "BoarCamPoint1", 70, 85},
         {"boar6", "BoarController_Idle", 1, "BoarCamPoint1", 15, 60},
         {"boar7", "BoarController_Walk", 1, "BoarCamPoint1", 100, 55},
         {"boar8", "BoarController_Walk", 1, "BoarCamPoint1", 45, 95},
         {"eagle1", "Eagle_controllerNew", 2, "eagle1campoint", 340, 70, 28},
         {"eagle2", "Eagle_controllerNew", 2, "eagle1campoint", 10, 80, 32},
         {"eagle3", "Eagle_controllerNew", 1, "eagle1campoint", 320, 90, 30},
         {"eagle4", "Eagle_controllerNew", 1, "eagle1campoint", 355, 100, 36},
         {"eagle5", "Eagle_controllerNew", 1, "eagle1campoint", 25, 60, 24},
         {"eagle6", "Eagle_controllerNew", 1, "eagle1campoint2", -15, 65, 26},
         {"eagle7", "Eagle_controllerNew", 1, "eagle1campoint2", 15, 75, 30},
         {"eagle8", "Eagle_controllerNew", 1, "eagle1campoint2", 35, 85, 34},
         {"eagle9", "Eagle_controllerNew", 1, "eagle1campoint2", -35, 80, 28},
         {"eagle10", "Eagle_controllerNew", 1, "eagle1campoint2", 5, 95, 38},
         {"eagle11", "Eagle_controllerNew", 1, "eagle1campoint2", 25, 55, 22},
         {"eagle12", "Eagle_controllerNew", 1, "eagle1campoint", 40, 75, 30},
     }},
    // Open meadows: stags that walk, stags that flee, and rabbits.
    {"Level5", Attach<StagInstantiate>, false,
     {{"campoint1", 320, 285, 150}, {"campoint2", 285, 270, 190}, {"Rabbitcampoint", 325, 320, 110},
      {"Rabbitcampoint2", 275, 325, 250}},
     {
         {"Stag1", "StagController_Walking", 2, "campoint1", 145, 65},
         {"Stag2", "StagHeadShoot_Controller", 2, "campoint1", 170, 80},
         {"Stag3", "Stag_Controller", 1, "campoint1", 120, 75},
         {"Stag4", "StagController_Walking", 1, "campoint1", 195, 70},
         {"Stag5", "StagHeadShoot_Controller", 1, "campoint1", 135, 80},
         {"Stag6", "Stag_Controller", 1, "campoint1", 160, 85},
         {"Stag7", "StagController_Walking", 1, "campoint2", 215, 70},
         {"Stag8", "StagController_Walking", 1, "campoint2", 185, 75},
         {"Stag9", "Stag_Controller", 1, "campoint1", 100, 55},
         {"Stag10", "StagController_Walking", 1, "campoint1", 210, 95},
         {"Rabbit0", "Rabbit_ControllerNew", 3, "Rabbitcampoint", 110, 45},
         {"Rabbit1", "Rabbit_Idle", 2, "Rabbitcampoint", 85, 55},
         {"Rabbit2", "Rabbit_ControllerNew", 1, "Rabbitcampoint", 135, 60},
         {"Rabbit3", "Rabbit_Idle", 1, "Rabbitcampoint", 60, 50},
         {"Rabbit4", "Rabbit_ControllerNew", 1, "Rabbitcampoint2", 245, 50},
         {"Rabbit5", "Rabbit_Idle", 1, "Rabbitcampoint2", 225, 60},
         {"Rabbit6", "Rabbit_ControllerNew", 1, "Rabbitcampoint2", 270, 55},
         {"Rabbit7", "Rabbit_Controller", 1, "Rabbitcampoint2", 250, 70},
         {"Rabbit8", "Rabbit_ControllerNew", 1, "Rabbitcampoint2", 205, 65},
         {"Rabbit9", "Rabbit_Idle", 1, "Rabbitcampoint2", 290, 45},
         {"Rabbit10", "Rabbit_ControllerNew", 1, "Rabbitcampoint2", 235, 85},
     }},
    // The snow valley: snow stags and wolves from their own spots, and the campaign's eagles and
    // bears. The player first faces 60°.
    {"Level6", Attach<Level_Controller_Snow>, true, {{"stagcampoint", 280, 285, 75}, {"WolfCamPoint", 315, 320, 15}},
     {
         {"Stag1", "Stag_Controller_Snow", 2, "stagcampoint", 60, 70},
         {"Stag2", "Stag_Controller_Snow", 1, "stagcampoint", 95, 75},
         {"Stag3", "Stag_Controller_Snow", 1, "stagcampoint", 40, 95},
         {"Stag4", "Stag_Controller_Snow", 1, "stagcampoint", 120, 85},
         {"Wolf1", "Wolf_Controller_New", 1, "WolfCamPoint", 0, 70},
         {"Wolf2", "Wolf_Controller", 1, "WolfCamPoint", 30, 90},
         {"Wolf3", "Wolf_Controller_New", 1, "WolfCamPoint", -25, 85},
         {"Wolf4", "Wolf_Idle", 1, "WolfCamPoint", 55, 70},
         {"Wolf5", "Wolf_Controller", 1, "WolfCamPoint", -45, 95},
         {"Wolf6", "Wolf_Controller_New", 1, "WolfCamPoint", 15, 105},
         {"campaignAnimals", "Eagle_controllerNew", 2, nullptr, 50, 80, 30},
         {"campaignAnimals", "Eagle_controllerNew", 2, nullptr, 80, 95, 34},
         {"campaignAnimals", "Bear_Controller_Snow", 1, nullptr, 100, 90},
         {"campaignAnimals", "Bear_Controller_Snow", 1, nullptr, 70, 110},
     }},
    // The campaign's autumn forest: stags, lions and a rabbit. The player faces 270°.
    {"Level8", Attach<Level_8_Controller>, true, {},
     {
         {"Stag1", "StagController_Walking", 1, nullptr, 255, 70},
         {"Stag2", "Stag_Controller", 1, nullptr, 285, 80},
         {"Stag3", "StagController_Walking", 1, nullptr, 235, 90},
         {"Stag4", "StagController_Walking", 1, nullptr, 305, 95},
         {"Lion1", "LionController", 1, nullptr, 265, 95},
         {"Lion2", "LionController", 1, nullptr, 300, 95},
         {"Rabbit1", "Rabbit_ControllerNew", 1, nullptr, 270, 45},
     }},
    // The campaign's snowfield: snow stags, snow bears and lions. The player faces 100°.
    {"Level9", Attach<Level_9_Controller>, true, {},
     {
         {"Stag1", "Stag_Controller_Snow", 1, nullptr, 85, 70},
         {"Stag2", "Stag_Controller_Snow", 1, nullptr, 115, 75},
         {"Stag3", "Stag_Controller_Snow", 1, nullptr, 65, 95},
         {"Stag4", "Stag_Controller_Snow", 1, nullptr, 135, 90},
         {"Bear1", "Bear_Controller_Snow", 1, nullptr, 95, 60},
         {"Bear2", "Bear_Controller_Snow", 1, nullptr, 125, 65},
         {"Bear3", "Bear_Controller_Snow", 1, nullptr, 75, 80},
         {"Bear4", "Bear_Controller_Snow", 1, nullptr, 145, 70},
         {"Lion1", "LionController", 1, nullptr, 100, 105},
         {"Lion2", "LionController", 1, nullptr, 70, 95},
         {"Lion3", "LionController", 1, nullptr, 130, 95},
         {"Lion4", "LionController", 1, nullptr, 50, 100},
     }},
};

// Finds a named spot among the scene's own. A null name and a name the scene doesn't list both
// give nullptr, which the placement below reads as the player's default spot. The comparison goes
// through string_view because comparing the two char pointers would compare addresses.
const PlayerSpot* SpotOf(const SceneHerds& scene, const char* name) {
  if (!name) return nullptr;
  for (const PlayerSpot& spot : scene.spots)
    if (std::string_view(spot.name) == name) return &spot;
  return nullptr;
}

}  // namespace

// Hands out the table by reference. The vector is filled during static initialisation, so don't
// call this from another file's static initialiser, where the order is not fixed. Afterwards the
// table is constant and pointers into it stay good.
const std::vector<SceneHerds>& HuntingHerds() { return kHerds; }

// Returns a pointer into the table, which the caller must not free, or nullptr for a scene without
// herds, such as a menu. Both users below test for that before going on.
const SceneHerds* HerdsOf(const std::string& scene) {
  for (const SceneHerds& s : kHerds)
    if (scene == s.scene) return &s;
  return nullptr;
}

// Gives an animal's place on the ground as x and z, without height. With Level4's "wolf1", bearing
// 5 and distance 85 from the spot at (260, 280), the result is about (267.4, 364.7). The clearings
// and the animals both come from here, so a change moves them together.
Vector2 HerdAnimalPoint(const SceneHerds& scene, const Herd& herd, int index) {
  const PlayerSpot* spot = SpotOf(scene, herd.from);
  const Vector2 base = spot ? Vector2(spot->x, spot->z) : Vector2(kPlayerSpotX, kPlayerSpotZ);
  // The second vector is the first turned a quarter to the right: for bearing 0, ahead is (0, 1)
  // and across is (1, 0). A group thus lines up at right angles to the line from its spot.
  const Vector2 ahead = Bearing(herd.bearing), across{ahead.y, -ahead.x};
  // Centres the row on the herd's point: three animals stand at -6, 0 and 6, two at -3 and 3, and
  // a single one at 0. The casts come before the division so that an even count keeps its half
  // step.
  const float side = (static_cast<float>(index) - static_cast<float>(herd.count - 1) / 2) * kSideBySide;
  return base + ahead * herd.distance + across * side;
}

// Each Vector3 here is a circle and not a position: x, then z, then the radius. The list is empty
// for a scene without herds. It holds the scene's named spots and its animals, but not the
// player's default spot.
std::vector<Vector3> HerdClearings(const std::string& scene) {
  std::vector<Vector3> clearings;
  const SceneHerds* herds = HerdsOf(scene);
  if (!herds) return clearings;
  for (const PlayerSpot& spot : herds->spots) clearings.emplace_back(spot.x, spot.z, kSpotClearing);
  for (const Herd& herd : herds->herds)
    for (int i = 0; i < herd.count; ++i) {
      const Vector2 at = HerdAnimalPoint(*herds, herd, i);
      // Each animal gets a circle of its own, so neighbours 6 units apart have circles that
      // largely overlap, and a wide group clears a longer strip.
      clearings.emplace_back(at.x, at.y, kHerdClearing);
    }
  return clearings;
}

// Populates one scene, once per world: a second call would create the spots, set-up and groups
// again. It does nothing for a scene without herds or before a terrain is active, since heights
// are sampled from it.
void AddHerds(World& world, const std::string& scene) {
  const SceneHerds* herds = HerdsOf(scene);
  const Terrain* terrain = Terrain::activeTerrain();
  if (!herds || !terrain) return;

  // The spots first, then the set-up, then the animals: the set-up wakes before the animals, so
  // they stage their charges and flights from where the mission puts the player.
  for (const PlayerSpot& spot : herds->spots) {
    GameObject* object = world.CreateObject(spot.name);
    // Spots sit on the ground itself; the facing is a yaw in degrees, on the same scale as the
    // herds' bearings.
    object->transform().localPosition = {spot.x, terrain->SampleHeight(spot.x, spot.z), spot.z};
    object->transform().localRotation = Euler({0, spot.facing, 0});
  }
  if (herds->scenery) herds->scenery(world, *terrain);
  // The set-up, with the goggles of the player's two cameras and its button's looks.
  SetupScheme* setup = herds->setup(*world.CreateObject("LevelSetUp"));
  // Both cameras are found by name, so they must be created before this call. If one is absent,
  // its field keeps the value the component started with.
  if (GameObject* eye = world.FindAny("FPSCamera")) setup->nightvision = eye->GetComponent<NightVision>();
  if (GameObject* gun = world.FindAny("GunCamera")) setup->nightvision1 = gun->GetComponent<NightVision>();
  setup->nightstyle = Looks::GetStyle("nightstyle");
  setup->textstyle = Looks::GetStyle("textstyle");

  // Remembers the groups made in this call, so that a later row can join one and the final switch
  // reaches each of them once.
  std::vector<GameObject*> groups;
  for (const Herd& herd : herds->herds) {
    GameObject* group = nullptr;
    // Rows may share a group name: Level1 lists "campaignAnimals" for the bear and again for the
    // lion, and both end up under one object. The search stays within this list, so an unrelated
    // object of the same name elsewhere in the world is not picked up.
    for (GameObject* g : groups)
      if (g->name == herd.group) group = g;
    if (!group) groups.push_back(group = world.CreateObject(herd.group));
    // Counted before this row adds its own animals, so numbering continues across rows. In Level6
    // the two eagle rows give "campaignAnimals_1" to "campaignAnimals_4", and the bears follow as
    // 5 and 6.
    const int already = static_cast<int>(group->transform().children().size());
    for (int i = 0; i < herd.count; ++i) {
      const Vector2 at = HerdAnimalPoint(*herds, herd, i);
      // Altitude is measured from the ground under the animal and not from sea level, so a bird
      // listed at 28 starts 28 units above the terrain at its own point. Rows that leave it out
      // use the field's default.
      const Vector3 point{at.x, terrain->SampleHeight(at.x, at.y) + herd.altitude, at.y};
      const std::string name = std::string(herd.group) + "_" + std::to_string(already + i + 1);
      // A controller that yields no animal is passed over, and the rest of the row is still built
      // in its usual places.
      if (GameObject* animal = BuildControlledAnimal(world, herd.controller, name, point))
        animal->transform().SetParent(&group->transform());
    }
  }
  // Comes last, once each group has all its animals, so one switch sets the whole group. Level2,
  // Level4 and Level5 start with their groups off; the other scenes start with them on.
  for (GameObject* group : groups) group->SetActive(herds->groupsOn);
}

}  // namespace content
