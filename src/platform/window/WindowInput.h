#pragma once
// Turns SDL's mouse, touch and key events into the engine's fingers and keys.
//
// The left mouse button is a finger (finger 0 when nothing else touches); each SDL finger gets
// the smallest free finger id, as a phone numbers them. Positions become touch coordinates:
// drawable pixels from the bottom-left corner. Mouse events that SDL makes up from a touch are
// dropped, since the touch itself is reported.

#include <SDL_events.h>

#include <cstdint>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace rl {

// The window's two sizes: mouse events come in window coordinates, the engine draws in pixels.
struct WindowGeometry {
  int windowWidth = 1, windowHeight = 1;      // window coordinates
  int drawableWidth = 1, drawableHeight = 1;  // pixels (the engine's screen)
};

class WindowInput {
 public:
  // Events
  // Passes one event on to the game. A press that starts inside `overlay` (GUI points; empty
  // when the console overlay is hidden) belongs to the overlay; keys go to the game only when
  // `keysToGame`.
  void Handle(const SDL_Event& event, const WindowGeometry& geometry, Rect overlay, bool keysToGame, InputState& input);
  void CancelAll(InputState& input);  // the window lost focus: every finger lets go
  int fingersDown() const { return static_cast<int>(fingers_.size()); }

  // Mapping
  static KeyCode GameKey(SDL_Keycode key);  // None for a key the game does not ask about
  static Vector2 WindowToTouch(float x, float y, const WindowGeometry& geometry);      // from window coordinates
  static Vector2 NormalisedToTouch(float x, float y, const WindowGeometry& geometry);  // from SDL's 0..1 finger position
  static Vector2 TouchToGui(Vector2 touch, const WindowGeometry& geometry);            // pixels from the top-left

 private:
  // What holds a finger down: the mouse, or one finger of one touch device.
  struct Source {
    std::int64_t device;
    std::int64_t finger;
    bool operator==(const Source&) const = default;
  };
  struct Held {
    Source source;
    int id;
  };
  static constexpr Source kMouse{-1, -1};

  void Press(Source source, Vector2 touch, const WindowGeometry& geometry, Rect overlay, InputState& input);
  void Move(Source source, Vector2 touch, InputState& input);
  void Lift(Source source, Vector2 touch, InputState& input);

  std::vector<Held> fingers_;
};

}  // namespace rl
