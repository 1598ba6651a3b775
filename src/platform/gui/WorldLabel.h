#pragma once
// Labels anchored in the world: a text shown above a point of the scene (a stag's reward over
// its body), drawn in the GUI pass where the main camera sees that point.
//
// The label is an ordinary GUI label of the pass, so both painters draw it and the console
// finds it (expect-gui, press) by its text or its style's name like any other widget.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/gui/Style.h"

namespace rl {

class WorldLabel : public Component {
 public:
  // Scene values
  std::string text;
  GUIStyle style;
  float height = 0;             // world units above the object's position
  Vector2 size{200, 40};        // reference pixels, scaled with the screen; the box sits centred on the point, just above it

  // The GUI depth it is drawn at: beneath the retained UI and beneath every widget of depth 1
  // (the scope's mask, the crosshair dot).
  static constexpr int kDepth = 2;

  // Where the box lies on the screen (GUI points) for the main camera, or nothing when there is
  // no camera or the point lies behind it (a label seen through the back of the head would show
  // mirrored across the screen) or nearer than its near plane.
  std::optional<Rect> screenRect() const;

  void OnGUI() override;
};

}  // namespace rl
