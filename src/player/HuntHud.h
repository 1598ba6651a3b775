#pragma once
// The hunt's readouts beside the conductor's texts: the rounds left in the rifle's magazine and
// the scope's power; how every readout sits while the scope is up (slim, in the black round the
// lens, with no box over the view); and the readouts put away while the kill camera shows its
// shot. It changes what the player sees only: no rule of the hunt reads it.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace rl {
class NameRegistry;
}

class HuntHud : public rl::Component {
 public:
  // One readout: a caption over a value on a box, or, through the scope, caption and value
  // side by side with no box.
  struct Readout {
    rl::Ref<rl::UIImage> box;
    rl::Ref<rl::UIText> caption, value;
    rl::Rect boxedCaption, boxedValue;  // reference canvas, the box's layout
    rl::Anchor boxedAnchor = rl::Anchor::Centre;
    rl::Rect slimCaption, slimValue;    // reference canvas, through the scope
    rl::Anchor slimAnchor = rl::Anchor::Centre;
  };

  // Scene values
  rl::Ref<rl::GameObject> readouts;  // holds every readout; put away while the kill camera runs
  std::vector<Readout> layout;
  rl::Ref<rl::UIText> roundstext;    // rounds left in the magazine
  rl::Ref<rl::UIText> zoomtext;      // the scope's power, "7.5×"

  // What it shows now
  bool slim = false;  // the scope is up: readouts sit slim in its black surround

  // Lifecycle: after every frame update, so the kill camera and the rifle have moved on
  void LateUpdate() override;

  // Console names: whether the readouts are slim
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void Lay(bool slimNow);
};
