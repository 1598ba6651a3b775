/*
 * Turns SDL mouse, touch and key events into finger, pointer and key calls on the engine's input
 * state. Handle converts each position to drawable pixels with y counted up from the bottom, then
 * passes it to Press, Move or Lift. These share the list of held fingers: Press adds an entry,
 * Move looks it up, and Lift or CancelAll removes it. A move or lift with no entry there is
 * dropped.
 */
#include "platform/window/WindowInput.h"

#include <algorithm>

namespace rl {

KeyCode WindowInput::GameKey(SDL_Keycode key) {
  // Needs KeyCode's letters to run in the same unbroken order as SDL's: SDLK_c is 2 past SDLK_a,
  // so it gives A + 2.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKQUOTE: return KeyCode::Backquote;
    default: return KeyCode::None;
  }
}

Vector2 WindowInput::WindowToTouch(float x, float y, const WindowGeometry& g) {
  // With an 800x600 window on a 1600x1200 drawable both scales are 2, so (100, 50) becomes (200,
  // 1100). The floor of 1 prevents a division by zero.
  const float sx = static_cast<float>(g.drawableWidth) / static_cast<float>(std::max(1, g.windowWidth));
  const float sy = static_cast<float>(g.drawableHeight) / static_cast<float>(std::max(1, g.windowHeight));
  return {x * sx, static_cast<float>(g.drawableHeight) - y * sy};
}

Vector2 WindowInput::NormalisedToTouch(float x, float y, const WindowGeometry& g) {
  return {x * static_cast<float>(g.drawableWidth), (1.0f - y) * static_cast<float>(g.drawableHeight)};
}

Vector2 WindowInput::TouchToGui(Vector2 touch, const WindowGeometry& g) {
  return {touch.x, static_cast<float>(g.drawableHeight) - touch.y};
}

void WindowInput::Press(Source source, Vector2 touch, const WindowGeometry& g, Rect overlay, InputState& input) {
  if (std::any_of(fingers_.begin(), fingers_.end(), [&](const Held& h) { return h.source == source; })) return;
  // The overlay's area is tested only here, so a drag that began in the game stays with the game
  // when it crosses the overlay.
  if (overlay.width > 0 && overlay.Contains(TouchToGui(touch, g))) return;
  // Takes the lowest free id: with 0 and 2 held, the new finger gets 1. Held fingers keep their
  // ids when others lift.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Held& h) { return h.id == id; })) ++id;
  fingers_.push_back({source, id});
  input.FingerDown(id, touch);
}

void WindowInput::Move(Source source, Vector2 touch, InputState& input) {
  for (const Held& h : fingers_)
    if (h.source == source) input.FingerMove(h.id, touch);
}

void WindowInput::Lift(Source source, Vector2 touch, InputState& input) {
  auto held = std::find_if(fingers_.begin(), fingers_.end(), [&](const Held& h) { return h.source == source; });
  if (held == fingers_.end()) return;  // the press went to the overlay
  input.FingerUp(held->id, touch);
  fingers_.erase(held);
}

void WindowInput::CancelAll(InputState& input) {
  // The real lift may still arrive later; with the list emptied, Lift ignores it.
  for (const Held& h : fingers_) input.FingerCancel(h.id);
  fingers_.clear();
}

void WindowInput::Handle(const SDL_Event& event, const WindowGeometry& g, Rect overlay, bool keysToGame, InputState& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // SDL also reports touches as mouse events; taking both would press twice for one finger.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
      const Vector2 touch = WindowToTouch(static_cast<float>(b.x), static_cast<float>(b.y), g);
      if (event.type == SDL_MOUSEBUTTONDOWN) Press(kMouse, touch, g, overlay, input);
      else Lift(kMouse, touch, input);
      return;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& m = event.motion;
      if (m.which == SDL_TOUCH_MOUSEID) return;
      const Vector2 touch = WindowToTouch(static_cast<float>(m.x), static_cast<float>(m.y), g);
      // A drag whose press went to the overlay goes to Move, which finds no entry, so the pointer
      // stays put too.
      if (m.state & SDL_BUTTON_LMASK) Move(kMouse, touch, input);
      else input.PointerMove(touch);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& f = event.tfinger;
      if (f.touchId == SDL_MOUSE_TOUCHID) return;  // a touch SDL made up from the mouse
      const Source source{static_cast<std::int64_t>(f.touchId), static_cast<std::int64_t>(f.fingerId)};
      const Vector2 touch = NormalisedToTouch(f.x, f.y, g);
      if (event.type == SDL_FINGERDOWN) Press(source, touch, g, overlay, input);
      else if (event.type == SDL_FINGERMOTION) Move(source, touch, input);
      else Lift(source, touch, input);
      return;
    }
    case SDL_KEYDOWN: {
      if (!keysToGame || event.key.repeat) return;
      const KeyCode key = GameKey(event.key.keysym.sym);
      if (key != KeyCode::None) input.KeyDown(key);
      return;
    }
    default: return;
  }
}

}  // namespace rl
