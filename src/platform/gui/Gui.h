#pragma once
// The immediate-mode GUI: components draw labels, buttons and textures in their OnGUI pass.
//
// One core decides for every painter: it transforms rectangles by the drawing matrix, hit-tests
// fingers and records each widget. A button is pressed in the frame a finger lifts, when the
// finger went down and came up inside it; the first button drawn there takes the press.
// GUI rectangles are pixels from the top-left corner of the screen, before the matrix.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Style.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace rl {

struct GuiWidget {
  enum class Kind { Label, Button, Texture, Box };
  Kind kind = Kind::Label;
  Rect rect;         // as drawn, in the coordinates of the drawing matrix
  Rect screenRect;   // on the screen, in GUI points
  std::string text;
  GUIStyle style;
  Texture texture;
  Color color{1, 1, 1, 1};  // GUI::color at drawing time
  int depth = 0;            // GUI::depth at drawing time
  bool held = false;        // a button a finger is holding
};
const char* KindName(GuiWidget::Kind kind);
// The order a painter draws a pass's widgets in: deepest first, drawing order among equals.
std::vector<const GuiWidget*> PaintOrder(const std::vector<GuiWidget>& pass);

class GuiCore {
 public:
  // Pass
  void BeginPass(std::span<const Touch> touches, int screenHeight);
  void EndPass();  // the pass's widgets become lastPass()
  const std::vector<GuiWidget>& lastPass() const { return lastPass_; }

  // Drawing state, restored by the caller (matrix) or kept (color) as components do
  Matrix4x4 matrix{1};
  Color color{1, 1, 1, 1};
  // Above 0, widgets lie beneath the screen's retained pictures and texts (a scope's mask under
  // the fire button) and beneath every widget of a lower depth; restored by the caller.
  int depth = 0;

  // Widgets
  void Label(Rect rect, std::string_view text, const GUIStyle* style);
  bool Button(Rect rect, std::string_view text, const GUIStyle* style);
  bool Button(Rect rect, const Texture& texture, const GUIStyle* style);
  void DrawTexture(Rect rect, const Texture& texture);
  void Box(Rect rect, std::string_view text, const GUIStyle* style);
  // Buttons drawn after this in the pass take no touches: a full-screen advert lies over them.
  void CaptureInput() { captured_ = true; }

 private:
  struct Release {
    Vector2 start, end;  // GUI points
    bool taken = false;
  };
  struct Hold {
    int fingerId;
    Vector2 start, now;
  };
  Rect ToScreen(Rect rect) const;
  GuiWidget& Add(GuiWidget::Kind kind, Rect rect, std::string_view text, const GUIStyle* style);

  std::vector<GuiWidget> pass_, lastPass_;
  std::vector<Release> releases_;
  std::vector<Hold> holds_;
  bool captured_ = false;
};

// What game components call.
namespace GUI {
Matrix4x4& matrix();
Color& color();
int& depth();
void Label(Rect rect, std::string_view text, const GUIStyle& style);
void Label(Rect rect, std::string_view text);
bool Button(Rect rect, std::string_view text, const GUIStyle& style);
bool Button(Rect rect, std::string_view text);
bool Button(Rect rect, const Texture& texture, const GUIStyle& style);
bool Button(Rect rect, const Texture& texture);
void DrawTexture(Rect rect, const Texture& texture);
void Box(Rect rect, std::string_view text, const GUIStyle& style);
// The matrix that draws the 1024 × 768 reference canvas onto the screen.
Matrix4x4 ReferenceCanvasMatrix(float referenceWidth = 1024, float referenceHeight = 768);
// Screen pixels to one unit of the 1024 × 768 reference canvas when it is scaled uniformly to
// fit the screen: min(width / 1024, height / 768). A drag divided by it is the same on any screen.
float ReferenceScale();
}  // namespace GUI

}  // namespace rl
