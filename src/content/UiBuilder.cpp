/*
 * Builds retained UI pieces by creating an object, adding a component and filling in its fields,
 * with texture and style names resolved through Looks. The panel helpers return the object, which
 * can then be switched on or off or serve as a parent; the text, image and button helpers return
 * the component for further changes.
 */
#include "content/UiBuilder.h"

#include "hunt/LoadingImage.h"

using namespace rl;

namespace content {

GameObject* MakePanel(World& world, std::string name, Rect rect, std::string_view texture, Transform* parent) {
  GameObject* panel = world.CreateObject(std::move(name), parent);
  auto* image = panel->AddComponent<UIImage>();
  image->rect = rect;
  image->texture = Looks::GetTexture(texture);
  return panel;
}

GameObject* MakeModalPanel(World& world, std::string name, Rect rect, std::string_view texture,
                           std::vector<std::function<void()>> onBack) {
  GameObject* panel = MakePanel(world, std::move(name), rect, texture);
  // MakePanel has just added this component, so the lookup finds it.
  auto* backdrop = panel->GetComponent<UIImage>();
  backdrop->modal = true;
  backdrop->onBack = std::move(onBack);
  return panel;
}

UIText* MakeText(World& world, std::string name, Transform* parent, Rect rect, std::string text, std::string_view style) {
  auto* element = world.CreateObject(std::move(name), parent)->AddComponent<UIText>();
  element->rect = rect;
  element->text = std::move(text);
  element->style = Looks::GetStyle(style);
  return element;
}

// Same object and component as MakePanel makes, but hands back the UIImage itself.
UIImage* MakeImage(World& world, std::string name, Transform* parent, Rect rect, std::string_view texture) {
  auto* element = world.CreateObject(std::move(name), parent)->AddComponent<UIImage>();
  element->rect = rect;
  element->texture = Looks::GetTexture(texture);
  return element;
}

UIButton* MakeButton(World& world, std::string name, Transform* parent, Rect rect, std::string label,
                     std::string_view style, std::vector<std::function<void()>> onClick) {
  auto* button = world.CreateObject(std::move(name), parent)->AddComponent<UIButton>();
  button->rect = rect;
  button->label = std::move(label);
  button->style = Looks::GetStyle(style);
  button->onClick = std::move(onClick);
  return button;
}

// A GameObject* picks this overload over the header's template, as a non-template wins an equal
// match. Components that are not UI elements are skipped, and child objects keep their own
// anchors.
GameObject* Pin(GameObject* object, Anchor anchor) {
  for (const auto& component : object->components())
    if (auto* element = dynamic_cast<UIElement*>(component.get())) element->anchor = anchor;
  return object;
}

void AddLoadingPicture(World& world) {
  GameObject* holder = world.CreateObject("LoadingImage");
  auto* loading = holder->AddComponent<LoadingImage>();
  // A separate object without a parent, so switching it on or off leaves the holder's state alone.
  GameObject* picture = world.CreateObject("loadingPicture");
  auto* image = picture->AddComponent<ScreenTexture>();
  image->rect = {0, 0, 1024, 768};
  image->anchor = Anchor::Fill;
  image->texture = Looks::GetTexture("loading");
  loading->picture = picture;
}

}  // namespace content
