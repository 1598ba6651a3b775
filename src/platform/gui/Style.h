#pragma once
// Textures and GUI styles: the looks that scenes give to widgets, by name.
//
// Textures are drawn by our own painter from a colour, an optional caption and an optional
// pattern (no image files yet); styles say how text and backgrounds look. Both are authored in
// assets/gui.json.

#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace rl {

// Pictures the painter draws itself instead of a plain fill.
enum class TexturePattern {
  None,   // a rounded fill
  Scope,  // a rifle scope's view: dark all round a clear round lens with a crosshair and range marks
  Padlock,        // the fill with a closed padlock in lineColor in its middle (a locked choice)
  CornerPadlock,  // the same padlock, small, in the upper right corner: for a picture with text over it
};

struct Texture {
  std::string name;           // how the console and tests find a widget drawn with it
  Color color{1, 1, 1, 1};    // fill
  Color captionColor{1, 1, 1, 1};
  std::string caption;        // text painted on it ("MISSION COMPLETE")
  float cornerRadius = 8;
  TexturePattern pattern = TexturePattern::None;
  Color lineColor{0, 0, 0, 1};  // the pattern's fine lines (the scope's crosshair)
  Color edgeColor{0, 0, 0, 0};  // a thin line round the fill (none while clear): a box seen against a dark sky
  bool empty() const { return name.empty(); }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct GUIStyle {
  std::string name;
  Color textColor{1, 1, 1, 1};
  float fontSize = 20;          // pixels of the reference canvas
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  Texture background;           // behind a widget drawn with this style
  Texture activeBackground;     // behind a button while a finger holds it
};

// The authored looks, loaded once from assets/gui.json (a missing name gives a plain look
// that still carries the name, and one log line).
namespace Looks {
// Reads the looks of file. On any fault it returns false with a message naming the file and key,
// and the looks in use stay as they were (a failed reload keeps the previous looks).
bool Load(const std::string& file, std::string* error);
const Texture& GetTexture(std::string_view name);
const GUIStyle& GetStyle(std::string_view name);
}  // namespace Looks

}  // namespace rl
