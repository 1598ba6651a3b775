#include "platform/gui/WorldLabel.h"

#include "platform/gui/Gui.h"
#include "platform/input/Screen.h"
#include "platform/render/Rendering.h"

namespace rl {

std::optional<Rect> WorldLabel::screenRect() const {
  const Camera* eye = Camera::main();
  if (!eye) return std::nullopt;
  const Vector3 anchor = transform().position() + Vector3(0, height, 0);
  const Vector3 seen = eye->WorldToScreenPoint(anchor);
  if (!(seen.z >= eye->nearClipPlane)) return std::nullopt;
  // Screen points count from the bottom, GUI points from the top.
  const float x = seen.x, y = static_cast<float>(Screen::height()) - seen.y;
  const Vector2 shown = size * GUI::ReferenceScale();
  return Rect{x - shown.x / 2, y - shown.y, shown.x, shown.y};
}

void WorldLabel::OnGUI() {
  const std::optional<Rect> rect = screenRect();
  if (!rect) return;
  // The box is placed in screen points, whatever matrix an earlier component left set.
  Matrix4x4& matrix = GUI::matrix();
  const Matrix4x4 previous = matrix;
  matrix = Matrix4x4(1);
  // It belongs to the scene, so it lies beneath everything on the screen: the HUD's boxes, the
  // hunt's panels, the touch buttons and the scope's mask (it shows through the lens only).
  int& depth = GUI::depth();
  const int previousDepth = depth;
  depth = kDepth;
  GUI::Label(*rect, text, style);
  depth = previousDepth;
  matrix = previous;
}

}  // namespace rl
