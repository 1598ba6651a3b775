#pragma once
// Drawing on an ImGui draw list in the engine's screen pixels (GUI points, top-left origin):
// rounded fills, soft shadows, aligned and wrapped text, a spinner.

#include <string_view>
#include <vector>

#include "platform/gui/Style.h"
#include "platform/math/Math.h"
#include "platform/window/Fonts.h"

struct ImDrawList;
struct ImFont;

namespace rl {

// How a run of text looks.
struct TextLook {
  float pixels = 20;                         // line height on the screen
  Color color{1, 1, 1, 1};
  TextAnchor anchor = TextAnchor::UpperLeft;
  bool wrap = false;                         // break lines at the rectangle's width
  FontWeight weight = FontWeight::Regular;
  bool shadow = false;                       // a soft dark copy beneath, for text over the scene
};

Color Multiply(Color a, Color b);            // component-wise: a tint applied to a colour

class Canvas {
 public:
  // `imguiPerPixel`: ImGui's display units per drawable pixel (1 unless the window is scaled).
  Canvas(ImDrawList* list, const FontSet& fonts, float imguiPerPixel);

  // Shapes
  void Fill(Rect r, Color color, float radius = 0);                      // radius in pixels
  void FillVertical(Rect r, Color top, Color bottom);                    // a vertical gradient
  void Outline(Rect r, Color color, float radius, float thickness = 1);
  void Shadow(Rect r, float radius, float offset, float alpha);          // a soft drop shadow below r
  void Spinner(Vector2 centre, float radius, double seconds, Color color);
  // A rifle scope filling r: `mask` all round a round lens as tall as r's shorter side, a rim,
  // and a crosshair of `lines` with heavy posts outside and range dots along the fine wires.
  void Scope(Rect r, Color mask, Color lines);
  // A glow of `color` round r's inside edges, fading to nothing `depth` pixels in.
  void EdgeGlow(Rect r, Color color, float depth);
  // An X of four strokes round `centre`, each from `gap` to `arm` pixels out, with a rim of `edge`.
  void Cross(Vector2 centre, float arm, float gap, float thickness, Color color, Color edge);
  // A closed padlock standing in r (as tall as r, two thirds as wide): a shackle over a body.
  void Padlock(Rect r, Color color);

  // Text
  void Text(Rect r, std::string_view text, const TextLook& look);
  Vector2 Measure(std::string_view text, float pixels, FontWeight weight, float wrapWidth) const;  // wrapWidth 0: no wrapping

 private:
  struct Line {
    const char* begin;
    const char* end;
    float width;
  };
  std::vector<Line> Layout(ImFont* font, float pixels, std::string_view text, float wrapWidth) const;
  float Px(float pixels) const { return pixels * scale_; }

  ImDrawList* list_;
  const FontSet& fonts_;
  float scale_;
};

}  // namespace rl
