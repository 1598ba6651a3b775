#include "platform/input/Screen.h"
#include "platform/ui/Ui.h"

#include <algorithm>

#include "platform/core/World.h"

namespace rl {

namespace {
UIButton* AsButton(UIElement* e) { return e->kind() == UIElement::Kind::Button ? static_cast<UIButton*>(e) : nullptr; }

// The element sits on the panel's object or on one of its children.
bool OnPanel(const UIElement& e, const UIElement& panel) {
  for (const Transform* t = &e.gameObject().transform(); t; t = t->parent())
    if (t == &panel.gameObject().transform()) return true;
  return false;
}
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

std::size_t FirstModal(const std::vector<UIElement*>& shown) {
  const auto first = std::find_if(shown.begin(), shown.end(), [](const UIElement* e) { return e->modal; });
  return static_cast<std::size_t>(first - shown.begin());
}

void UiInput::Process(InputState& input, std::span<const Touch> touches, Vector2 pointer, std::optional<int> guiModalDepth) {
  const std::vector<UIElement*> shown = ShownElements();
  const float height = static_cast<float>(Screen::height());

  // Modal panels: the topmost one, and whether an immediate-mode panel lies over an element.
  const std::size_t firstModal = FirstModal(shown);
  modalShown_ = firstModal < shown.size();
  const UIElement* topModal = nullptr;
  for (auto it = shown.rbegin(); it != shown.rend() && !topModal; ++it)
    if ((*it)->modal) topModal = *it;
  const bool guiOverAll = guiModalDepth && *guiModalDepth < 0;  // the engine's overlays
  const bool guiOverGame = guiModalDepth && *guiModalDepth == 0;  // the game's own, over what lies beneath it
  std::vector<bool> covered(shown.size(), false);
  bool aboveTop = false;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    aboveTop = aboveTop || shown[i] == topModal;
    const bool underPanel = topModal && !aboveTop && !OnPanel(*shown[i], *topModal);
    covered[i] = guiOverAll || (guiOverGame && i < firstModal) || underPanel;
  }
  auto coveredElement = [&](const UIElement* e) {
    const auto at = std::find(shown.begin(), shown.end(), e);
    return at == shown.end() || covered[static_cast<std::size_t>(at - shown.begin())];
  };

  // The back key belongs to the topmost panel, unless an overlay lies over it.
  std::vector<std::function<void()>> clicked;
  if (topModal && !guiOverAll && input.GetKeyDown(KeyCode::Escape)) {
    input.TakeKey(KeyCode::Escape);
    clicked = topModal->onBack;
  }

  // Buttons: the topmost (last painted) button under a finger takes its press.
  auto buttonAt = [&](Vector2 guiPoint) -> UIButton* {
    for (std::size_t i = shown.size(); i-- > 0;)
      if (auto* b = AsButton(shown[i]); b && !covered[i] && b->interactable && b->Contains(guiPoint)) return b;
    return nullptr;
  };
  for (const Touch& touch : touches) {
    const Vector2 point{touch.position.x, height - touch.position.y};
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.fingerId == touch.fingerId; });
    if (touch.phase == TouchPhase::Began) {
      if (press != presses_.end()) presses_.erase(press);
      if (UIButton* b = buttonAt(point)) presses_.push_back({touch.fingerId, b});
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      if (press == presses_.end()) continue;
      UIButton* b = press->button.get();
      if (b && touch.phase == TouchPhase::Ended && b->isActiveAndEnabled() && b->interactable && !coveredElement(b) &&
          b->Contains(point))
        clicked.insert(clicked.end(), b->onClick.begin(), b->onClick.end());
      presses_.erase(press);
    }
  }
  for (UIElement* e : shown)
    if (auto* b = AsButton(e)) b->held = false;
  for (const Press& p : presses_)
    if (UIButton* b = p.button.get()) b->held = true;

  // Screen textures: enter and exit follow the pointer; a finger going down on one presses it.
  // Beneath a modal panel the pointer is never inside and a finger presses nothing.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]->kind() != UIElement::Kind::ScreenTexture) continue;
    auto* st = static_cast<ScreenTexture*>(shown[i]);
    const bool inside = !covered[i] && pointer.x >= 0 && st->HitTest(pointer);
    GameObject& object = st->gameObject();
    if (inside != st->pointerInside) {
      st->pointerInside = inside;
      for (const auto& c : object.components()) inside ? c->OnPointerEnter() : c->OnPointerExit();
    }
    if (covered[i]) continue;
    for (const Touch& touch : touches)
      if (touch.phase == TouchPhase::Began && st->HitTest(touch.position))
        for (const auto& c : object.components()) c->OnPointerDown();
  }

  // Operations run last: they may load scenes or hide the very panel that was pressed.
  for (auto& operation : clicked) operation();
}

}  // namespace rl
