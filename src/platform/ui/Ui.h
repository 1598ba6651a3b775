#pragma once
// The retained UI: text, images, buttons bound to operations and screen-texture elements.
//
// Elements are components; an element is shown while its object is active in the hierarchy.
// Rectangles are in the 1024 × 768 reference canvas (pixels from the top-left corner), scaled
// evenly onto the real screen and centred; an element's anchor moves it to its edge of a screen
// of another shape (Anchor in Gui.h). Elements are painted in creation order, later on top.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gui/Gui.h"
#include "platform/gui/Style.h"
#include "platform/input/Input.h"

namespace rl {

class UIElement : public Component {
 public:
  Rect rect;  // in the reference canvas
  Anchor anchor = Anchor::Centre;  // the screen edge it keeps to
  enum class Kind { Text, Image, Button, ScreenTexture };
  virtual Kind kind() const = 0;
  Rect screenRect() const;  // in GUI points of the real screen
  bool Contains(Vector2 guiPoint) const { return screenRect().Contains(guiPoint); }
};
const char* KindName(UIElement::Kind kind);

class UIText : public UIElement {
 public:
  std::string text;
  GUIStyle style;
  Kind kind() const override { return Kind::Text; }
};

class UIImage : public UIElement {
 public:
  Texture texture;
  Color color{1, 1, 1, 1};
  Kind kind() const override { return Kind::Image; }
};

// A button bound to operations, called in order when a finger that went down on it lifts on it.
class UIButton : public UIElement {
 public:
  std::string label;
  GUIStyle style;
  Texture texture;
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  bool held = false;  // a finger is holding it (for the painter)
  Kind kind() const override { return Kind::Button; }
};

// A picture placed on the screen with a pixel hit test; the components on its object receive
// OnPointerEnter, OnPointerExit and OnPointerDown.
class ScreenTexture : public UIElement {
 public:
  Texture texture;
  Color color{1, 1, 1, 1};
  bool HitTest(Vector2 touchPosition) const;  // touch coordinates (pixels from the bottom-left)
  bool pointerInside = false;
  Kind kind() const override { return Kind::ScreenTexture; }
};

// Runs the retained UI's input at the start of each frame.
class UiInput {
 public:
  void Process(std::span<const Touch> touches, Vector2 pointer);

 private:
  struct Press {
    int fingerId;
    Ref<UIButton> button;
  };
  std::vector<Press> presses_;
};

// Every element that is shown now (enabled, on an active object), in painting order; read from
// the world's index of elements, not a walk over the scene.
std::vector<UIElement*> ShownElements();

}  // namespace rl
