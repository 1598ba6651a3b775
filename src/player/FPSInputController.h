#pragma once
// The hunting scene's input reader: the look region (left half of the screen), the fire
// button and the zoom button. It feeds the look controller and gives the rifle its commands.

#include <array>

#include "platform/Platform.h"
#include "player/TouchScreenVal.h"

namespace rl {
class NameRegistry;
}

class FPSController;
class GunHanddle;

class FPSInputController : public rl::Component {
 public:
  // Process-wide state
  static inline bool firestatus = false;  // the player has fired in this hunt; animals read it
  static inline float movingTime = 0;     // moving touches counted (one per touch and frame); never reset

  // Layout
  float originalWidth = 1024, originalHeight = 768;  // the reference canvas of the GUI buttons
  rl::Vector3 scale{1, 1, 1};                        // reference canvas to screen, this pass

  // Wiring
  rl::Ref<GunHanddle> gunHanddle;   // the gun handler on this object, found on waking
  rl::Ref<FPSController> FPSmotor;  // the look controller on this object, found on waking
  TouchScreenVal touchMove;         // the look region

  // Scene values
  std::array<rl::Texture, 2> btn_Textures;  // fire button: 0 released, 1 pressed
  rl::Ref<rl::ScreenTexture> fireButton;    // the on-screen fire button; else the object "FireButton"
  rl::GUIStyle zoomButton;                  // look of the zoom button; else the style "zoomButton"
  rl::GUIStyle shootstyle;                  // look of the decorative shoot button; else "shootstyle"

  // Looks of this frame
  float buttonAlpha = 1;  // FIRE's and ZOOM's opacity: dimmed while paused, clear during the kill camera

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnGUI() override;

  // How FIRE and ZOOM show: half dimmed while the hunt is paused (they take no shot then),
  // invisible while the kill camera shows its shot (a finger still reaches them), else opaque.
  static float ButtonAlpha();

  // Console names: the fire status, the moving time and the buttons' opacity
  static void RegisterNames(rl::NameRegistry& names);
};
