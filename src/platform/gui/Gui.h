#pragma once
// The immediate-mode GUI: components draw labels, buttons and textures in their OnGUI pass.
//
// One core decides for every painter: it transforms rectangles by the drawing matrix, hit-tests
// fingers and records each widget. A button is pressed in the frame a finger lifts, when the
// finger went down and came up inside it; the first button drawn there takes the press.
// GUI rectangles are pixels from the top-left corner of the screen, before the matrix.
//
// Modal panels. A dialogue or card that a component draws over its screen calls Modal() where its
// backdrop is drawn: while it is up it takes every tap on the screen, and a button painted beneath
// it (drawn earlier in the pass at its depth, or at a deeper depth) takes no press. Widgets drawn
// after it at its depth, or nearer (a lower depth), lie on it or above it and work as usual. A
// button drawn before the panel in a pass is judged by the last pass's panel, so it stays
// beneath from the panel's first frame to its last. The retained UI's modal panels (UIElement::modal)
// lie over the game's widgets (depth 0 and above): the engine says so with CoverGameWidgets, and
// reads topModalDepth() to keep the retained buttons beneath an immediate-mode panel from a press.
// Modal panels drawn here: the main menu's exit dialogue and the campaign map's level card, its
// cash box and its unlock notice. The advert card and the store's purchase dialogue cover the game
// in their own way (they take the fingers before the game, and draw a full-screen catcher).

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/Style.h"
#include "platform/input/Input.h"
#include "platform/math/Math.h"

namespace rl {

// Where a rectangle of the 1024 × 768 reference canvas goes on a screen of another shape. The
// canvas is scaled evenly (a round button stays round) and centred; the screen's spare width or
// height is shared out on both sides. An anchored rectangle moves across that spare room to the
// edge it belongs to, so it keeps its margin from that edge; Fill grows it over the spare room
// (a backdrop that covers the whole screen). At 1024 × 768 nothing moves.
enum class Anchor { Centre, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Fill };

struct CanvasLayout {
  float scale = 1;             // screen points per reference unit: the smaller of the two ratios
  Vector2 offset{0, 0};        // screen points from the screen's corner to the canvas's corner
  Vector2 spare{0, 0};         // reference units of screen beyond the canvas, both sides together

  static CanvasLayout For(float screenWidth, float screenHeight, float referenceWidth = 1024,
                          float referenceHeight = 768);
  Rect Anchored(Rect reference, Anchor anchor) const;  // still in reference units
  Rect ToScreen(Rect reference) const;                 // reference units to screen points
};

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

  // Modal panels (see the top of this file)
  void Modal();  // a modal panel at the current depth, from here on in the pass
  // Set by the engine for this pass: a retained modal panel is shown, over every widget of depth 0
  // and deeper.
  void CoverGameWidgets(bool covered) { gameCovered_ = covered; }
  std::optional<int> topModalDepth() const { return lastTopModal_; }  // the nearest panel of the last pass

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
  bool Covered(int widgetDepth) const;  // a modal panel lies over a button at this depth
  GuiWidget& Add(GuiWidget::Kind kind, Rect rect, std::string_view text, const GUIStyle* style);

  std::vector<GuiWidget> pass_, lastPass_;
  std::vector<Release> releases_;
  std::vector<Hold> holds_;
  bool captured_ = false;
  bool gameCovered_ = false;
  std::optional<int> topModal_;      // the nearest panel declared in this pass
  std::optional<int> lastTopModal_;  // ... and in the last one
  std::optional<int> lastStillAhead_;  // the last pass's panel, until this pass declares it again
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
void Modal();  // the panel drawn from here on is modal (see the top of this file)
// The matrix that draws the 1024 × 768 reference canvas onto the screen: an even scale and the
// offset that centres the canvas.
Matrix4x4 ReferenceCanvasMatrix(float referenceWidth = 1024, float referenceHeight = 768);
// Screen points per reference unit: min(screen width / 1024, screen height / 768). A drag
// divided by it is the same on any screen.
float ReferenceScale();
// A reference rectangle moved to its edge of the running screen, for drawing under
// ReferenceCanvasMatrix() (see Anchor).
Rect Anchored(Rect reference, Anchor anchor);
// The whole screen in reference units, for backdrops and masks.
Rect FullScreen();
}  // namespace GUI

}  // namespace rl
