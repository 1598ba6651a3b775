// The window's mapping of SDL's mouse, touch and key events onto the engine's fingers and keys,
// fed with made-up events (no display needed).

#include <gtest/gtest.h>

#include "platform/window/WindowInput.h"

using namespace rl;

namespace {

// Builds SDL events by hand, feeds them through one WindowInput into an InputState, and reads the
// touches back by finger id. An event shows among the touches only after the next BeginFrame, so
// the tests call it between steps. Finger events carry fractions of the window and mouse events
// carry pixels, both measured from the top, while the resulting touches measure y from the bottom.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// SDL_Event is a union, so only the member that matches the type may be filled. A `which` of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// Null when no touch has the id, so tests assert the result before reading through it.
const Touch* Find(const InputState& in, int id) {
  for (const Touch& t : in.touches())
    if (t.fingerId == id) return &t;
  return nullptr;
}

class WindowInputTest : public ::testing::Test {
 protected:
  void Handle(const SDL_Event& e, Rect overlay = {}) { window.Handle(e, geometry, overlay, true, input); }
  const WindowGeometry geometry{800, 600, 800, 600};
  InputState input;
  WindowInput window;
};

TEST_F(WindowInputTest, FingersTakeTheSmallestFreeIdAndPixelsFromTheBottomLeft) {
  Handle(Finger(SDL_FINGERDOWN, 7, 100, 0.25f, 0.25f));
  Handle(Finger(SDL_FINGERDOWN, 7, 101, 0.5f, 0.5f));
  input.BeginFrame();
  ASSERT_TRUE(Find(input, 0) && Find(input, 1));
  // 0.25 * 800 = 200 across, and 600 - 0.25 * 600 = 450 up.
  EXPECT_EQ(Find(input, 0)->position, Vector2(200, 450));
  EXPECT_EQ(Find(input, 1)->position, Vector2(400, 300));
  Handle(Finger(SDL_FINGERUP, 7, 100, 0.25f, 0.25f));
  input.BeginFrame();
  EXPECT_EQ(Find(input, 0)->phase, TouchPhase::Ended);
  // The ended touch is reported for one frame; this call drops it and frees id 0, while the second
  // finger keeps id 1.
  input.BeginFrame();
  Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // the mouse takes the freed id 0
  input.BeginFrame();
  ASSERT_TRUE(Find(input, 0));
  EXPECT_EQ(Find(input, 0)->position, Vector2(10, 590));
}

TEST_F(WindowInputTest, EventsSdlMakesUpFromTheOtherDeviceAreDropped) {
  Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.5f, 0.5f));
  input.BeginFrame();
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(WindowInputTest, AMouseDragMovesFingerZeroAndAPressOnTheOverlayIsNotTheGames) {
  Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  input.BeginFrame();
  Handle(Mouse(SDL_MOUSEMOTION, 150, 120));
  input.BeginFrame();
  ASSERT_TRUE(Find(input, 0));
  EXPECT_EQ(Find(input, 0)->phase, TouchPhase::Moved);
  EXPECT_EQ(Find(input, 0)->position, Vector2(150, 480));
  Handle(Mouse(SDL_MOUSEBUTTONUP, 150, 120));
  input.BeginFrame();
  // The first call reports the lift and this one clears it, so the empty check at the end concerns
  // the overlay press alone.
  input.BeginFrame();
  const Rect overlay{0, 0, 800, 200};
  Handle(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100), overlay);
  // The drag leaves the overlay, which ends at y 200, yet stays out of the game because its press
  // began inside.
  Handle(Mouse(SDL_MOUSEMOTION, 300, 400), overlay);
  Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 400), overlay);
  input.BeginFrame();
  EXPECT_TRUE(input.touches().empty());
}

TEST(WindowKeysTest, BackAndLetterKeysReachTheGame) {
  EXPECT_EQ(WindowInput::GameKey(SDLK_ESCAPE), KeyCode::Escape);
  EXPECT_EQ(WindowInput::GameKey(SDLK_AC_BACK), KeyCode::Escape);
  EXPECT_EQ(WindowInput::GameKey(SDLK_k), KeyCode::K);
  EXPECT_EQ(WindowInput::GameKey(SDLK_F5), KeyCode::None);
}

}  // namespace
