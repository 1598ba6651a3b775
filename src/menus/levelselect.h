#pragma once
// The paged level chooser: four hunting scenes a page, each started by its build position (the
// hunting scenes sit at positions 1 to 8). A slot is open while it comes before "LastLevel"
// (at least one slot is always open); a locked slot shows the lock and does nothing. The next
// button turns the page, the home button reopens the chooser's own scene "Menu", and the back
// key quits the game. Drawn in the GUI pass on its own reference canvas.

#include <array>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class levelselect : public rl::Component {
 public:
  // Scene values
  float originalWidth = 1024, originalHeight = 768;  // the reference canvas
  rl::Texture bg;                       // over the whole canvas
  std::array<rl::Texture, 8> level;     // slot j's picture
  rl::Texture locked;                   // a locked slot's picture
  rl::GUIStyle SelectLevelStyle, homestyle, NextButton;
  rl::GUIStyle PrevButton;              // nothing draws it

  // State
  int levels = 1;  // slots open: "LastLevel", or 1 while it reads 0 or less
  int no = 1;      // the page shown: 1 holds slots 0 to 3, 2 slots 4 to 7, later pages none; stops at INT_MAX

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;  // the back key quits
  void OnGUI() override;

  // Console names: levelselect.levels and .no of the chooser on screen
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void DrawSlot(int j);
};
