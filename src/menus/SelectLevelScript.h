#pragma once
// The campaign map: one component that draws, in every GUI pass, a map with up to 25 level
// buttons, a description panel for the chosen level, the purchase of a level with cash, an
// insufficient-cash box and an unlock popup. From here the player starts a campaign level (a
// hunting scene) or goes back to "Newmenu".
//
// Four views, decided afresh in every pass by three flags: the map (none set), the description
// (`leveldes`), the insufficient-cash box (`coinbox`, drawn while `leveldes` stays set) and the
// unlock popup (`buypopup`). Everything is drawn on the 1024 × 768 reference canvas.
//
// Stored: reads "LastLevel" once at start, "Earnings" and "FX" each pass; writes "Earnings" and
// the purchase flags "Level2" … "Level25" on a purchase, and on a play the hand-over with the
// level's variant flags (menus/MissionCatalogue.h).

#include <array>
#include <functional>
#include <vector>

#include "menus/MissionCatalogue.h"
#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class SelectLevelScript : public rl::Component {
 public:
  // Reference canvas
  float originalWidth = 1024, originalHeight = 768;

  // Screen state
  int completedlevels = 0;  // "LastLevel" when the screen started; not re-read
  int levelchoose = 0;      // level last chosen on the map, 1 to 25 (0 before any choice)
  bool leveldes = false;    // the description panel is up
  bool buypopup = false;    // the unlock popup is up
  bool coinbox = false;     // the insufficient-cash box is up

  // Scene values
  std::vector<int> LevelTime;  // time limit of level k in element k - 1, seconds
  rl::AudioClip btnaudio;      // click before going back to the main menu
  rl::Texture map1, map2, map3, map4;  // the map's backgrounds as the campaign advances
  rl::Texture lvldestex, inappbox, warningpopup, success;
  std::array<rl::GUIStyle, missions::kCampaignLevelCount> levelstyle;  // element k - 1: level k's button
  rl::GUIStyle menustyle, headlinestyle, coinstyle, Labelstyle, rewardstyle, playstyle, buytyle, inappstyle,
      closestyle, warningstyle;
  rl::GUIStyle get400coins, get800coins, get1200coins;  // the insufficient-cash box's cash packs
  // Buys cash pack 1, 2 or 3 when one of the box's three buttons is pressed; unset, they do nothing.
  std::function<void(int pack)> buyCashPack;

  // Lifecycle
  void Start() override;  // reads "LastLevel"
  void OnGUI() override;

  // Console names: the screen's state, on the live screen of the running scene
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void DrawMap();
  void DrawLevelButtons();
  void DrawDescription();
  void DrawCoinBox();
  void DrawUnlockPopup();
  void BackToMenu();
  void Play(const missions::CampaignLevel& level);
  void Buy(const missions::CampaignLevel& level);
  const rl::Texture& Background() const;
  rl::Routine waitformenusound();
  rl::Routine waitforsuccess();
};
