#pragma once
// The screen: the window's drawable size in pixels (1024 × 768 headless).

namespace rl {

struct ScreenSize {
  int width = 1024;
  int height = 768;
};

// What game components call: the running engine's screen.
namespace Screen {
int width();
int height();
}  // namespace Screen

}  // namespace rl
