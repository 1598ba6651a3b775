#pragma once
// Animal selection: one animal model at a time under the scene's orbit camera. The arrows step
// through the six kinds (stag, rabbit, wolf, boar, eagle, duck), the hunt button stores the kind
// shown under "SelectedAnimal" and opens its mission list ("LevelSelection") half a second later,
// and the back button returns to the main menu. Drawn in the GUI pass on the 1024 × 768
// reference canvas. Its clicks play whatever "FX" says.

#include <array>
#include <string>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"

namespace rl {
class NameRegistry;
}

class AnimalSecletion : public rl::Component {
 public:
  // Reference canvas
  float originalWidth = 0, originalHeight = 0;  // set to 1024 and 768 at creation
  rl::Vector3 scale{1, 1, 1};                   // the screen over the canvas, in the last GUI pass

  // Scene values
  rl::Ref<rl::GameObject> stag, rabbit, wolf, boar, eagle, duck;  // the six models
  rl::Ref<rl::Light> moonlight;   // the models' light; not read
  rl::Texture cashTexture;        // not read
  rl::Texture bg, bglogo;         // drawn over the whole canvas, and the logo at its upper left
  rl::GUIStyle style;             // not read
  rl::GUIStyle huntbtn, RightArrowStyle, LeftArrowStyle, backbutton;
  rl::GUIStyle gunbutton, cashStyle;  // not read
  rl::AudioClip btnClick;         // every button's click, on this object's audio source

  // State
  int counter = 0;                // the kind shown: 0 stag … 5 duck
  std::string counerstring = "0";  // counter as the camera is told it

  // Lifecycle
  void Awake() override;  // the reference canvas
  void Start() override;  // "Gun" 1 on a first run; the stag first
  void OnGUI() override;

  // Console names: AnimalSecletion.counter and .counerstring of the one on screen
  static void RegisterNames(rl::NameRegistry& names);

 private:
  std::array<rl::GameObject*, 6> Models() const;  // in kind order; null where none is set
  void Step(int by);  // an arrow: the click, the next kind, and the camera told
  void PlayClick();
  rl::Routine waitforsound();
};
