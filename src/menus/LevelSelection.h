#pragma once
// The mission lists of the level-selection scene: one panel per animal kind, each driven by its
// kind's list class, and LevelsChoice, which shows the panel of the kind chosen on the animal
// screen and clears every mission flag as the scene starts.
//
// A list locks the missions its progress counter does not open, shows the cash, and on a tap
// of a mission sets that mission's flag (open missions only) and hands its three parameters to
// the hunt; play loads the hunting scene of the mission tapped last. The six lists are one class
// that differ only in their kind (counter, flag prefix, scene of each mission) and in the stag's
// log line; each kind is a class of its own (LevelSelectionOf<kind>, named WolfLevelSelection
// and so on) so a scene and the console can tell them apart.
//
// Index: The list · The six kinds · LevelsChoice

#include <vector>

#include "menus/MissionCatalogue.h"
#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

// ---- The list ----

class KindLevelSelection : public rl::Component {
 public:
  // Scene values
  std::string titlename;                       // the panel's title; not read
  std::vector<rl::Ref<rl::UIButton>> Levels;   // mission buttons, button i for mission i + 1
  std::vector<missions::Levelinfo> levelinfo;  // one record per mission, in the same order
  rl::Ref<rl::UIButton> playbtn;               // its object is switched on by a tap on an open mission
  rl::Texture LockImg;                         // the picture locked missions' buttons take
  rl::Ref<rl::UIText> CashText;
  rl::AudioClip btnaudio;                      // the back control's click
  int scene = 0;                               // scene number of the mission last started

  // State
  int levelIndex = 0;       // index of the mission last tapped
  int cash = 0;             // "Earnings" as the panel started
  int completedlevels = 0;  // the kind's progress counter as the panel started, held within 0..9

  // Lifecycle
  void Start() override;  // reads the counter, then UpdateLevels

  // Operations (bound to the panel's buttons)
  void UpdateLevels();            // locks the missions beyond the counter; shows the cash
  void SelectLevel(int index);    // mission button `index`
  void play();                    // to the hunting scene of the mission tapped last
  void back();                    // to animal selection

  missions::AnimalKind kind() const { return kind_; }

 protected:
  explicit KindLevelSelection(missions::AnimalKind kind) : kind_(kind) {}

 private:
  rl::Routine waitformenusound();
  missions::AnimalKind kind_;
};

// ---- The six kinds ----

// A kind's list: its own class, whose console names carry the kind's class name.
template <missions::AnimalKind Kind>
class LevelSelectionOf : public KindLevelSelection {
 public:
  LevelSelectionOf() : KindLevelSelection(Kind) {}
  // "WolfLevelSelection.levelIndex" and the others, of the list on screen.
  static void RegisterNames(rl::NameRegistry& names);
};

using StagLevelSelection = LevelSelectionOf<missions::AnimalKind::Stag>;
using RabbitLevelSelection = LevelSelectionOf<missions::AnimalKind::Rabbit>;
using WolfLevelSelection = LevelSelectionOf<missions::AnimalKind::Wolf>;
using BoarLevelSelection = LevelSelectionOf<missions::AnimalKind::Boar>;
using EagleLevelSelection = LevelSelectionOf<missions::AnimalKind::Eagle>;
using DuckLevelSelection = LevelSelectionOf<missions::AnimalKind::Duck>;

// ---- LevelsChoice ----

// Shows the panel of the kind under "SelectedAnimal" (the stag when it was never written; any
// value outside 0 to 5 switches nothing), then sets all 48 mission flags to 0.
class LevelsChoice : public rl::Component {
 public:
  // Scene values: each kind's panel (holding its list) and the canvas of its buttons
  rl::Ref<rl::GameObject> staglevel, stagCanvas, rabbitlevel, rabitCanvas, wolflevel, wolfCanvas;
  rl::Ref<rl::GameObject> boarlevel, boarCanvas, eaglelevel, eagleCanvas, ducklevel, duckCanvas;

  void Start() override;
};
