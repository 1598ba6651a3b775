#pragma once
// The hunting scenes' animals: every animal group a scene's set-up switches, the animals each
// group holds, the spots the set-up puts the player on, the scenery it swaps, and the set-up
// itself. A scene's herds are a table: a group is a kind of animal behaviour, a number of
// animals standing side by side, and where they stand, as a bearing and a distance from the
// player's spot (or from one of the scene's own spots).
//
// Groups are objects named after the set-up's fields ("wolfnight3", "Eagle7", "boar2"); the
// animals in a group are named after it and numbered from 1 ("wolfnight3_1"). The campaign's
// scenes ("Level1", "Level3", "Level6", "Level8", "Level9") author their groups on, so a
// campaign level, which sets no mission flag, finds its animals; the other scenes author them
// off, and the mission's row switches its own on. "Level1" and "Level6" keep the campaign's
// bears, lions and eagles in the group "campaignAnimals", which every animal mission takes away.
//
// Each group holds enough animals that whichever rows of its kind a visit's taps combine, the
// row that sets the scene shows at least the largest number of animals a mission of that kind
// in that scene asks for.

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"

class SetupScheme;

namespace content {

// One animal group.
struct Herd {
  const char* group;       // the group object, named after the set-up's field
  const char* controller;  // the animals' controller class, as the prefabs name it
  int count;               // animals in it, side by side across the bearing
  const char* from;        // the spot the bearing is taken from; nullptr: the grounds' player spot
  float bearing;           // degrees clockwise from +Z
  float distance;          // world units
  float altitude = 0;      // birds: the height they fly at above the ground
};

// A spot the set-up moves the player to, facing its animals.
struct PlayerSpot {
  const char* name;
  float x, z;    // world position, on the ground
  float facing;  // yaw, degrees
};

struct SceneHerds {
  const char* scene;
  SetupScheme* (*setup)(rl::GameObject&);  // attaches the scene's set-up
  bool groupsOn;                            // groups authored on (the campaign's scenes) or off
  std::vector<PlayerSpot> spots;
  std::vector<Herd> herds;
  void (*scenery)(rl::World&, const rl::Terrain&) = nullptr;  // what a set-up swaps besides the groups
};

// Every hunting scene's table, "Level1" … "Level9".
const std::vector<SceneHerds>& HuntingHerds();
// The table of `scene`; nullptr for a scene without animals.
const SceneHerds* HerdsOf(const std::string& scene);

// Where animal `index` (from 0) of `herd` stands, in world X and Z.
rl::Vector2 HerdAnimalPoint(const SceneHerds& scene, const Herd& herd, int index);
// The open ground each group and spot needs (world X, Z and a radius), kept free of trees and rocks.
std::vector<rl::Vector3> HerdClearings(const std::string& scene);

// Builds `scene`'s spots, set-up, scenery and animal groups, after its grounds and hunt rig.
void AddHerds(rl::World& world, const std::string& scene);

}  // namespace content
