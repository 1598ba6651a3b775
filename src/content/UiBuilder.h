#pragma once
// Small helpers with which scene recipes lay out the retained UI.

#include <functional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace content {

// An object with a picture (a panel's background), shown while the object is active.
rl::GameObject* MakePanel(rl::World& world, std::string name, rl::Rect rect, std::string_view texture,
                          rl::Transform* parent = nullptr);
// A panel over the screen (a dialogue, a card, a dimmed offer): while it is shown a tap reaches only
// the buttons on it and what is painted above it, and the back key runs onBack (see Ui.h).
rl::GameObject* MakeModalPanel(rl::World& world, std::string name, rl::Rect rect, std::string_view texture,
                               std::vector<std::function<void()>> onBack = {});
rl::UIText* MakeText(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect, std::string text,
                     std::string_view style);
rl::UIImage* MakeImage(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect,
                       std::string_view texture);
rl::UIButton* MakeButton(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect, std::string label,
                         std::string_view style, std::vector<std::function<void()>> onClick);
// Keeps an element (or every element on an object) to an edge of a screen of another shape.
template <class E>
E* Pin(E* element, rl::Anchor anchor) {
  element->anchor = anchor;
  return element;
}
rl::GameObject* Pin(rl::GameObject* object, rl::Anchor anchor);
// The loading picture that menu buttons raise before a scene request (LoadingImage), over the
// whole screen; add it last, so it lies on top.
void AddLoadingPicture(rl::World& world);

}  // namespace content
