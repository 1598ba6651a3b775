#pragma once
// The retained UI: text, images, buttons bound to operations and screen-texture elements.
//
// Elements are components; an element is shown while its object is active in the hierarchy.
// Rectangles are in the 1024 × 768 reference canvas (pixels from the top-left corner), scaled
// evenly onto the real screen and centred; an element's anchor moves it to its edge of a screen
// of another shape (Anchor in Gui.h). Elements are painted in creation order, later on top.
//
// Modal panels. An element marked `modal` (a panel's backdrop) takes every tap on the screen while
// it is shown: only the buttons and screen textures on its object (or its children), and elements
// painted after it, take presses; nothing beneath it sees the finger or the pointer. The first
// shown modal element and every element after it are painted over the game's immediate-mode
// widgets (depth 0 and deeper, see Gui.h), which then take no presses either; the engine's overlays
// (negative depth) stay above. The topmost modal panel also takes the back key: its `onBack`
// operations run and game code does not see the key that frame. When an immediate-mode panel lies
// over the retained UI, the buttons beneath it take no press, and the back key is left to game
// code (the component that draws that panel reads it).
// Modal in the game: the main menu's settings panel, the weapon shop's cash-pack panel, and the
// hunt's hint, pause and finish panels.

#include <functional>
#include <optional>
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
  bool modal = false;                         // a panel over the screen (see the top of this file)
  std::vector<std::function<void()>> onBack;  // what the back key does while it is the topmost panel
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
  // guiModalDepth: the depth of the nearest immediate-mode modal panel of the last GUI pass.
  void Process(InputState& input, std::span<const Touch> touches, Vector2 pointer, std::optional<int> guiModalDepth);
  // A modal element was shown when this frame's touches were handed out: the GUI pass keeps the
  // game's widgets from them even when a press has just closed the panel.
  bool modalShown() const { return modalShown_; }

 private:
  struct Press {
    int fingerId;
    Ref<UIButton> button;
  };
  std::vector<Press> presses_;
  bool modalShown_ = false;
};

// Every element that is shown now (enabled, on an active object), in painting order; read from
// the world's index of elements, not a walk over the scene.
std::vector<UIElement*> ShownElements();
// The position in `shown` of the first modal element: from there on the elements are painted over
// the game's immediate-mode widgets. shown.size() when none is modal.
std::size_t FirstModal(const std::vector<UIElement*>& shown);

}  // namespace rl
