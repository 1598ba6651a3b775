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
  return Rect{x - size.x / 2, y - size.y, size.x, size.y};
}

void WorldLabel::OnGUI() {
  const std::optional<Rect> rect = screenRect();
  if (!rect) return;
  // The box is placed in screen points, whatever matrix an earlier component left set.
  Matrix4x4& matrix = GUI::matrix();
  const Matrix4x4 previous = matrix;
  matrix = Matrix4x4(1);
  GUI::Label(*rect, text, style);
  matrix = previous;
}

}  // namespace rl
