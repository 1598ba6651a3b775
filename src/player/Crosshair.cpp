/*
 * Draws a centred picture in screen pixels, then restores the GUI matrix and leaves colour white
 * and depth 0.
 */
#include "player/Crosshair.h"

#include "hunt/GUI_Controller.h"

using namespace rl;

void Crosshair::OnGUI() {
  if (CrosshairImg.empty()) return;
  Draw(CrosshairImg, CrosshairSize);
}

void Crosshair::Draw(const Texture& texture, Vector2 size) {
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (conductor && (conductor->gameover || conductor->paused)) return;
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  size *= GUI::ReferenceScale();
  const Matrix4x4 saved = GUI::matrix();
  // With the identity matrix one unit is one screen pixel, so a width of 64 at scale 1 on a
  // 1280-pixel screen starts at x 608.
  GUI::matrix() = Matrix4x4(1);
  GUI::color() = Color{1, 1, 1, 0.8f};
  GUI::depth() = 1;
  GUI::DrawTexture({(width - size.x) / 2, (height - size.y) / 2, size.x, size.y}, texture);
  GUI::depth() = 0;
  GUI::color() = kWhite;
  GUI::matrix() = saved;
}
