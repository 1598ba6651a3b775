#pragma once
// Touch input and hardware keys.
//
// A backend (the window, the console) reports finger and key events as they happen; at the
// start of each frame they become this frame's touches, each with a phase. Touch positions
// are pixels from the bottom-left corner of the screen.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};       // pixels from the bottom-left corner
  Vector2 deltaPosition{0, 0};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// Hardware keys the game asks about. Letters are 'a' to 'z'.
enum class KeyCode : int {
  None = 0,
  Escape = 27,  // also the phone's back key
  Backquote = '`',
  Return = '\r',
  Space = ' ',
  A = 'a', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};
KeyCode KeyFromName(std::string_view name);  // "escape", "k", "backquote", ...; None if unknown

class InputState {
 public:
  // Events from a backend, in the order they happened (GUI points are converted by the caller).
  void FingerDown(int fingerId, Vector2 position);
  void FingerMove(int fingerId, Vector2 position);
  void FingerUp(int fingerId, Vector2 position);
  void FingerCancel(int fingerId);
  void KeyDown(KeyCode key);
  void PointerMove(Vector2 position);  // a hovering pointer (the mouse without a button)

  // Called by the engine at the start of a frame: turns the events into this frame's touches.
  void BeginFrame();

  // This frame, as the game sees it
  std::span<const Touch> touches() const { return touches_; }
  bool GetKeyDown(KeyCode key) const;
  Vector2 pointerPosition() const { return pointer_; }  // last finger or hover position

  // Overlays above the game (an advert) take input before any game code runs in a frame. A
  // claimed finger is the overlay's until it lifts: the game's touches leave it out, and a finger
  // the game already saw go down ends for it as Canceled. Withheld keys are not the game's.
  void Claim(int fingerId);
  void WithholdKeys() { keysWithheld_ = true; }
  // One key taken this frame by what lies on top (the topmost modal panel takes the back key):
  // game code does not see it go down.
  void TakeKey(KeyCode key) { takenKeys_.push_back(key); }
  std::span<const Touch> rawTouches() const { return rawTouches_; }  // every finger, claimed or not
  bool RawKeyDown(KeyCode key) const;  // withheld or not

  // Developer keys (the shop's cash key) answer only in a run a developer drives: one started
  // with a console file, or one whose console overlay has been opened. A player's keyboard
  // cannot reach them.
  void AllowDeveloperKeys() { developerKeys_ = true; }
  bool developerKeysAllowed() const { return developerKeys_; }

 private:
  struct Finger {
    int id;
    Vector2 position;
    Vector2 reported;       // position given in the last frame's touch
    bool began = true;      // not yet reported as Began
    bool lifted = false;    // went up; reported as Ended once Began has been reported
    bool canceled = false;
    bool claimed = false;   // an overlay's: the game no longer sees it
  };
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_, rawTouches_;
  std::vector<KeyCode> pendingKeys_, keysDown_, takenKeys_;
  bool keysWithheld_ = false;
  bool developerKeys_ = false;
  Vector2 pointer_{-1, -1};
};

// What game components call: this frame's input in the running engine.
namespace Input {
int touchCount();
const Touch& GetTouch(int index);
std::span<const Touch> touches();
bool GetKeyDown(KeyCode key);
bool GetDeveloperKeyDown(KeyCode key);  // GetKeyDown, in a run a developer drives only
}  // namespace Input

}  // namespace rl
