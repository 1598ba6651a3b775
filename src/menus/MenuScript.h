#pragma once
// The main menu drawn in the GUI pass on the 1024 × 768 reference canvas: the logo drops in
// from above, then play, rate and more games slide in from the right edge one after the other.
// Play leads to the mission lists, rate and more games open the store pages, a free-coins button
// hides for 30 s when pressed (it grants nothing), and the back key raises an exit dialogue (a
// modal panel): RATE US opens the game's store page and leaves it up, QUIT quits, and NO or the
// back key again lowers it.

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class MenuScript : public rl::Component {
 public:
  // Scene values
  float originalWidth = 1024, originalHeight = 768;  // the reference canvas
  rl::AudioClip btnaudio;                            // click, played on the own audio source
  rl::GUIStyle playstyle, ratestyle, morestyle;      // the three menu buttons
  rl::GUIStyle yesstyle, nostyle, backstyle;         // the exit dialogue's buttons: rate, quit, stay
  rl::GUIStyle questionstyle;                        // the exit dialogue's question
  rl::GUIStyle freecoins;                            // the free-coins button
  rl::Texture logo, exitbg;                          // the logo and the exit dialogue's picture

  // State
  bool exitdialogue = false;  // the exit dialogue is up (the back key raises and lowers it)
  bool showcoinfree = true;   // the free-coins button is shown
  float logoanimation = -300; // the logo's y on the canvas
  float Buttonplay = 0, Buttonrate = 0, Buttonmore = 0;  // how far each button has slid in from the right edge
  bool btnratestate = false, btnmorestate = false;       // the rate and more buttons may slide

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // Console names: the slide-in and the dialogue (OBJECT.MenuScript.field)
  static void RegisterNames(rl::NameRegistry& names);

 private:
  rl::Routine waitforlevelsound();
  rl::Routine showfreecoinsbutton();
  void PlayClick();
};
