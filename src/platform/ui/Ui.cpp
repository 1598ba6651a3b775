#include "platform/input/Screen.h"
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rl {

namespace {
UIButton* AsButton(UIElement* e) { return e->kind() == UIElement::Kind::Button ? static_cast<UIButton*>(e) : nullptr; }
}  // namespace

const char* KindName(UIElement::Kind kind) {
  switch (kind) {
    case UIElement::Kind::Text: return "text";
    case UIElement::Kind::Image: return "image";
    case UIElement::Kind::Button: return "button";
    case UIElement::Kind::ScreenTexture: return "screentexture";
  }
  return "?";
}

Rect UIElement::screenRect() const {
  const CanvasLayout layout = CanvasLayout::For(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  return layout.ToScreen(layout.Anchored(rect, anchor));
}

bool ScreenTexture::HitTest(Vector2 touchPosition) const {
  return Contains({touchPosition.x, static_cast<float>(Screen::height()) - touchPosition.y});
}

std::vector<UIElement*> ShownElements() { return World::Current().FindObjectsOfType<UIElement>(); }

void UiInput::Process(std::span<const Touch> touches, Vector2 pointer) {
  const std::vector<UIElement*> shown = ShownElements();
  const float height = static_cast<float>(Screen::height());

  // Buttons: the topmost (last painted) button under a finger takes its press.
  auto buttonAt = [&](Vector2 guiPoint) -> UIButton* {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (auto* b = AsButton(*it); b && b->interactable && b->Contains(guiPoint)) return b;
    return nullptr;
  };
  std::vector<std::function<void()>> clicked;
  for (const Touch& touch : touches) {
    const Vector2 point{touch.position.x, height - touch.position.y};
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      if (press != presses_.end()) presses_.erase(press);
      if (UIButton* b = buttonAt(point)) presses_.push_back({touch.fingerId, b});
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      if (press == presses_.end()) continue;
      UIButton* b = press->button.get();
      if (b && touch.phase == TouchPhase::Ended && b->isActiveAndEnabled() && b->interactable && b->Contains(point))
        clicked.insert(clicked.end(), b->onClick.begin(), b->onClick.end());
      presses_.erase(press);
    }
  }
  for (UIElement* e : shown)
    if (auto* b = AsButton(e)) b->held = false;
  for (const Press& p : presses_)
    if (UIButton* b = p.button.get()) b->held = true;

  // Screen textures: enter and exit follow the pointer; a finger going down on one presses it.
  for (UIElement* e : shown) {
    if (e->kind() != UIElement::Kind::ScreenTexture) continue;
    auto* st = static_cast<ScreenTexture*>(e);
    const bool inside = pointer.x >= 0 && st->HitTest(pointer);
    GameObject& object = st->gameObject();
    if (inside != st->pointerInside) {
      st->pointerInside = inside;
      for (const auto& c : object.components()) inside ? c->OnPointerEnter() : c->OnPointerExit();
    }
    for (const Touch& touch : touches)
      if (touch.phase == TouchPhase::Began && st->HitTest(touch.position))
        for (const auto& c : object.components()) c->OnPointerDown();
  }

  // Operations run last: they may load scenes or hide the very panel that was pressed.
  for (auto& operation : clicked) operation();
}

}  // namespace rl
