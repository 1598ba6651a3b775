#pragma once
// The first menu: one button per hunting scene, each handing over a sample mission of that
// scene and opening it. The main menu, animal selection and mission lists replace it later.

#include <string>
#include <vector>

#include "platform/Platform.h"

struct SampleHunt {
  std::string scene;  // the hunting scene it opens
  std::string label;  // what its button says
  // Which mission it hands over: an animal kind and mission number, or a campaign level.
  int kind = -1, mission = 0;
  int campaignLevel = 0;
};
const std::vector<SampleHunt>& SampleHunts();  // one per hunting scene, in build order

class SampleHuntMenu : public rl::Component {
 public:
  void Start() override;          // writes the sound and rifle defaults, as the main menu and animal selection do
  void StartHunt(int index);      // hands over sample hunt `index` and opens its scene
};
