#pragma once
// The night-vision screen effect on a camera: the level set-ups switch it by enabling and
// disabling the component.

#include <string>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"

namespace rl {
class NameRegistry;
}

class NightVision : public rl::Component {
 public:
  // Scene values
  std::string shader = "Image Effects/Night Vision";  // the screen shader, found by name
  rl::Color luminence{0.2f, 1.0f, 0.3f, 1};           // its green component drives "lum"
  float noiseFactor = 0.005f;

  void Start() override;      // makes the effect, unless switching it on already did
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;  // feeds "time" before the camera renders

  // Console names: the screen effect, for enabled.OBJECT.NightVision
  static void RegisterNames(rl::NameRegistry& names);

 private:
  rl::PostEffect* Effect();      // this component's effect on its camera, once made
  rl::PostEffect* MakeEffect();  // the effect, made on first need, given the scene's inputs (null without a camera)
};
