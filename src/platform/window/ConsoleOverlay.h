#pragma once
// The console in the window: an ImGui panel over the top third of the screen with the
// console's printed lines and an input line. Enter hands the line to the console; up and down
// walk through the lines typed before; back-quote or Escape closes it.

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/math/Math.h"

struct ImGuiInputTextCallbackData;

namespace rl {

class Console;

class ConsoleOverlay {
 public:
  explicit ConsoleOverlay(Console& console) : console_(console) {}

  // Showing
  void Toggle();
  void Show(bool shown);
  bool shown() const { return shown_; }
  bool hasKeyboard() const { return shown_ && focused_; }  // typed keys belong to the overlay
  Rect area(float screenWidth, float screenHeight) const;  // where it covers the screen (GUI points); empty when hidden

  // Lines
  void Print(const std::string& line);  // adds a line to the scroll-back

  // Frame
  void Draw();  // inside an ImGui frame, after the painter

 private:
  static int OnHistoryKey(ImGuiInputTextCallbackData* data);
  void Enter();

  Console& console_;
  bool shown_ = false;
  bool focused_ = false;
  bool focusInput_ = false;     // give the input line the keyboard in the next Draw
  bool scrollToEnd_ = false;
  std::deque<std::string> lines_;
  std::vector<std::string> history_;
  int historyAt_ = -1;          // -1: a fresh line, not a recalled one
  std::array<char, 1024> input_{};
};

}  // namespace rl
