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
rl::UIText* MakeText(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect, std::string text,
                     std::string_view style);
rl::UIImage* MakeImage(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect,
                       std::string_view texture);
rl::UIButton* MakeButton(rl::World& world, std::string name, rl::Transform* parent, rl::Rect rect, std::string label,
                         std::string_view style, std::vector<std::function<void()>> onClick);

}  // namespace content
