/*
 * Turns drawing calls into a list of widgets and finger lifts into button presses, and fits a
 * reference canvas to the real screen. BeginPass folds the frame's touches into holds, which last
 * across passes, and releases, which last for one; buttons then read both as they are drawn.
 * EndPass hands the widgets and the nearest modal depth on to the next frame. The GUI functions at
 * the end forward to the GuiCore in the service locator, so state set through them lasts until it
 * is changed or BeginPass resets it, as it does the matrix.
 */
#include "platform/gui/Gui.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/input/Screen.h"

namespace rl {

CanvasLayout CanvasLayout::For(float screenWidth, float screenHeight, float referenceWidth, float referenceHeight) {
  CanvasLayout layout;
  layout.scale = std::min(screenWidth / referenceWidth, screenHeight / referenceHeight);
  layout.spare = {screenWidth / layout.scale - referenceWidth, screenHeight / layout.scale - referenceHeight};
  layout.offset = layout.spare * (layout.scale / 2);
  return layout;
}

// The canvas is centred, so each side has half the spare room. With 341.3 spare units, Left moves
// x = 0 to about -170.7, which ToScreen puts at 240 - 240 = 0, the screen's edge.
Rect CanvasLayout::Anchored(Rect r, Anchor anchor) const {
  const float left = -spare.x / 2, right = spare.x / 2, top = -spare.y / 2, bottom = spare.y / 2;
  switch (anchor) {
    case Anchor::Centre: break;
    case Anchor::Left: r.x += left; break;
    case Anchor::Right: r.x += right; break;
    case Anchor::Top: r.y += top; break;
    case Anchor::Bottom: r.y += bottom; break;
    case Anchor::TopLeft: r.x += left, r.y += top; break;
    case Anchor::TopRight: r.x += right, r.y += top; break;
    case Anchor::BottomLeft: r.x += left, r.y += bottom; break;
    case Anchor::BottomRight: r.x += right, r.y += bottom; break;
    case Anchor::Fill: r = {r.x + left, r.y + top, r.width + spare.x, r.height + spare.y}; break;
  }
  return r;
}

Rect CanvasLayout::ToScreen(Rect r) const {
  return {offset.x + r.x * scale, offset.y + r.y * scale, r.width * scale, r.height * scale};
}

const char* KindName(GuiWidget::Kind kind) {
  switch (kind) {
    case GuiWidget::Kind::Label: return "label";
    case GuiWidget::Kind::Button: return "button";
    case GuiWidget::Kind::Texture: return "texture";
    case GuiWidget::Kind::Box: return "box";
  }
  return "?";
}

void GuiCore::BeginPass(std::span<const Touch> touches, int screenHeight) {
  pass_.clear();
  releases_.clear();
  captured_ = false;
  gameCovered_ = false;
  topModal_.reset();
  // Until Modal() is called again, the last pass's panel is assumed to be still up. If it has
  // closed, this stays set for the whole pass, so buttons at its depth or deeper come back one
  // pass later.
  lastStillAhead_ = lastTopModal_;
  matrix = Matrix4x4(1);
  for (const Touch& touch : touches) {
    // Touches count y from the bottom and the GUI from the top: on a 768-high screen, y 700
    // becomes 68.
    const Vector2 point{touch.position.x, static_cast<float>(screenHeight) - touch.position.y};
    auto hold = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.fingerId == touch.fingerId; });
    switch (touch.phase) {
      case TouchPhase::Began:
        // A finger has at most one hold, so a repeated Began starts afresh.
        if (hold != holds_.end()) holds_.erase(hold);
        holds_.push_back({touch.fingerId, point, point});
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (hold != holds_.end()) hold->now = point;
        break;
      case TouchPhase::Ended:
        if (hold != holds_.end()) {
          releases_.push_back({hold->start, point});
          holds_.erase(hold);
        }
        break;
      case TouchPhase::Canceled:
        // Dropped without a release, so a cancelled touch presses nothing.
        if (hold != holds_.end()) holds_.erase(hold);
        break;
    }
  }
}

std::vector<const GuiWidget*> PaintOrder(const std::vector<GuiWidget>& pass) {
  std::vector<const GuiWidget*> order;
  order.reserve(pass.size());
  for (const GuiWidget& w : pass) order.push_back(&w);
  // The sort must be stable: widgets of equal depth keep their drawing order, so later ones are
  // painted on top.
  std::stable_sort(order.begin(), order.end(), [](const GuiWidget* a, const GuiWidget* b) { return a->depth > b->depth; });
  return order;
}

void GuiCore::EndPass() {
  lastPass_.swap(pass_);
  lastTopModal_ = topModal_;
}

void GuiCore::Modal() {
  if (!topModal_ || depth < *topModal_) topModal_ = depth;
  // The last pass's panel is here again (or one nearer): from now on the drawing order decides.
  if (lastStillAhead_ && depth <= *lastStillAhead_) lastStillAhead_.reset();
}

// With a panel at depth 0 in both passes, a depth 0 button drawn before Modal() is covered by the
// last test; after Modal() that test is off and 0 > 0 fails, so it works. A button at depth -1
// works throughout, and one at 1 never does.
bool GuiCore::Covered(int widgetDepth) const {
  if (gameCovered_ && widgetDepth >= 0) return true;
  if (topModal_ && widgetDepth > *topModal_) return true;
  // Drawn before this pass reached the panel, at its depth or deeper: painted beneath it.
  return lastStillAhead_ && widgetDepth >= *lastStillAhead_;
}

Rect GuiCore::ToScreen(Rect rect) const {
  const Vector4 a = matrix * Vector4(rect.x, rect.y, 0, 1);
  const Vector4 b = matrix * Vector4(rect.x + rect.width, rect.y + rect.height, 0, 1);
  // min and abs keep the size positive when the matrix mirrors an axis.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The reference points into pass_ and holds only until the next widget is added, which may move
// the vector's storage.
GuiWidget& GuiCore::Add(GuiWidget::Kind kind, Rect rect, std::string_view text, const GUIStyle* style) {
  GuiWidget& w = pass_.emplace_back();
  w.kind = kind;
  w.rect = rect;
  w.screenRect = ToScreen(rect);
  w.text = text;
  if (style) w.style = *style;
  w.color = color;
  w.depth = depth;
  return w;
}

void GuiCore::Label(Rect rect, std::string_view text, const GUIStyle* style) {
  Add(GuiWidget::Kind::Label, rect, text, style);
}

void GuiCore::Box(Rect rect, std::string_view text, const GUIStyle* style) {
  Add(GuiWidget::Kind::Box, rect, text, style);
}

bool GuiCore::Button(Rect rect, std::string_view text, const GUIStyle* style) {
  GuiWidget& w = Add(GuiWidget::Kind::Button, rect, text, style);
  // The widget is already recorded, so a blocked button is still painted but neither shows as held
  // nor uses up a release.
  if (captured_ || Covered(w.depth)) return false;
  for (const Hold& h : holds_)
    if (w.screenRect.Contains(h.start) && w.screenRect.Contains(h.now)) w.held = true;
  for (Release& r : releases_) {
    if (r.taken || !w.screenRect.Contains(r.start) || !w.screenRect.Contains(r.end)) continue;
    // Marked as taken so that an overlapping button drawn later cannot fire on the same lift.
    r.taken = true;
    return true;
  }
  return false;
}

bool GuiCore::Button(Rect rect, const Texture& texture, const GUIStyle* style) {
  const bool pressed = Button(rect, std::string_view{}, style);
  // The call above added exactly one widget, so the last one is this button.
  pass_.back().texture = texture;
  return pressed;
}

void GuiCore::DrawTexture(Rect rect, const Texture& texture) {
  Add(GuiWidget::Kind::Texture, rect, {}, nullptr).texture = texture;
}

namespace GUI {
namespace {
GuiCore& Core() { return ServiceLocator::Get<GuiCore>(); }
}  // namespace
Matrix4x4& matrix() { return Core().matrix; }
Color& color() { return Core().color; }
int& depth() { return Core().depth; }
void Label(Rect rect, std::string_view text, const GUIStyle& style) { Core().Label(rect, text, &style); }
void Label(Rect rect, std::string_view text) { Core().Label(rect, text, nullptr); }
bool Button(Rect rect, std::string_view text, const GUIStyle& style) { return Core().Button(rect, text, &style); }
bool Button(Rect rect, std::string_view text) { return Core().Button(rect, text, nullptr); }
bool Button(Rect rect, const Texture& texture, const GUIStyle& style) { return Core().Button(rect, texture, &style); }
bool Button(Rect rect, const Texture& texture) { return Core().Button(rect, texture, nullptr); }
void DrawTexture(Rect rect, const Texture& texture) { Core().DrawTexture(rect, texture); }
void Box(Rect rect, std::string_view text, const GUIStyle& style) { Core().Box(rect, text, &style); }
void Modal() { Core().Modal(); }

namespace {
CanvasLayout ScreenLayout(float referenceWidth = 1024, float referenceHeight = 768) {
  return CanvasLayout::For(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), referenceWidth,
                           referenceHeight);
}
}  // namespace

Matrix4x4 ReferenceCanvasMatrix(float referenceWidth, float referenceHeight) {
  const CanvasLayout layout = ScreenLayout(referenceWidth, referenceHeight);
  Matrix4x4 m(1);
  m[0][0] = m[1][1] = layout.scale;
  // The first index is the column, so m[3] holds the offset that is added to each point.
  m[3][0] = layout.offset.x;
  m[3][1] = layout.offset.y;
  return m;
}

float ReferenceScale() { return ScreenLayout().scale; }

Rect Anchored(Rect reference, Anchor anchor) { return ScreenLayout().Anchored(reference, anchor); }

Rect FullScreen() { return Anchored({0, 0, 1024, 768}, Anchor::Fill); }
}  // namespace GUI

}  // namespace rl
