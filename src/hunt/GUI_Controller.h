#pragma once
// The hunt's conductor: shows the mission hint, starts the hunt on play, counts the time limit
// down, keeps the in-game texts current, serves the pause and finish panels, and applies the
// mission's one outcome (reward, cash, progress counters).

#include <string>
#include <string_view>

#include "hunt/HandOver.h"
#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class GUI_Controller : public rl::Component {
 public:
  // Process-wide state (survives scene loads)
  static inline rl::Ref<GUI_Controller> Instance;  // the conductor of the running hunt
  static inline bool timerstop = false;            // true freezes the countdown (set on a win)
  static inline std::string& hint = handover::hint;     // mission text of the hand-over
  static inline int& time_Limit = handover::time_Limit;  // time limit of the hand-over, whole seconds
  static inline int& campaignLevel = handover::campaignLevel;  // campaign level of the hand-over; 0 for an animal mission

  // Scene references
  rl::Ref<rl::GameObject> hintPanel, ingamePanel, pausePanel, finishPanel;
  rl::Ref<rl::GameObject> upgradebtn;        // weapon-upgrade button of the finish panel
  rl::Ref<rl::UIImage> levelImg;             // the finish panel's outcome picture
  rl::Texture successImg, failedImg;         // the two pictures it can take
  rl::Ref<rl::UIText> hinttext;              // hint panel
  rl::Ref<rl::UIText> timetext, healthtext, killstext;  // in-game panel
  rl::Ref<rl::UIText> headshot, bodyshot, timeBonus, reward, totaltxt;  // finish panel
  rl::AudioClip btnaudio, completesound, failedsound;
  rl::Ref<rl::GameObject> timeraudio;        // plays the last-seconds warning while active

  // Hunt state
  bool start = true;            // hint phase: from creation until the hunt starts
  bool gameover = true;         // true in the hint phase and after an outcome
  bool paused = false;          // the pause panel is up
  bool missionsuccess = false;  // the success outcome has been applied
  bool missionfailed = false;   // nothing sets it true; failure is carried by gameover
  int a = 0;                    // whole seconds of game time when the hunt started
  int timeCount = 0;            // seconds left
  int headbonus = 0, otherbonus = 0, enemyreward = 0, bonus = 0, total = 0;  // last reward
  int earn = 0;                 // cash balance after the last outcome
  int level = 0;                // build position of the scene + 1, recorded by a success
  int savedlevel = 1;           // compared with level by CheckLevel

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Operations
  void completeLevel(std::string_view status);  // "success" or "failed"; anything else is ignored
  void play();           // starts the hunt half a second later
  void pauseShow();
  void resume();
  void restart();        // reloads the running scene
  void home();           // to the main menu
  void weaponUpgrade();  // to the weapon shop
  void nextLevel();      // to the campaign map after a campaign level, else to the mission lists
  void CheckLevel();     // records campaign progress by the scene's build position
  void earnings(int money);  // stores money as the new cash when it exceeds the mirrored cash

  // Whether an outcome has been applied to this hunt (a hunt has exactly one).
  bool decided() const { return decided_; }

  // Console names: the hunt's statics and the live conductor's state
  static void RegisterNames(rl::NameRegistry& names);

 private:
  rl::Routine waitplay();
  void ApplyFailure();
  void ApplySuccess();
  void OpenNextCampaignLevels();  // a won campaign level raises "LastLevel" past the next one
  void Leave(int buildIndex);
  void Leave(std::string_view scene);
  void playClickSound();
  void PlayOnce(const rl::AudioClip& clip);

  bool decided_ = false;
};
