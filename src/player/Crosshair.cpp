/*
 * Draws the image at four fifths opacity under an identity matrix, so CrosshairSize counts in real
 * pixels, then puts the caller's matrix back and sets the colour to white.
 */
#include "player/Crosshair.h"

using namespace rl;

void Crosshair::OnGUI() {
  if (CrosshairImg.empty()) return;
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = Matrix4x4(1);
  GUI::color() = Color{1, 1, 1, 0.8f};
  GUI::DrawTexture({(width - CrosshairSize.x) / 2, (height - CrosshairSize.y) / 2, CrosshairSize.x, CrosshairSize.y},
                   CrosshairImg);
  GUI::color() = kWhite;
  GUI::matrix() = saved;
}
