/*
 * Keeps a scene object's name, tag, active state and components, and tells the world when they
 * change so its own records stay in step.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace rl {

GameObject::GameObject(World& world, std::string objectName) : name_(std::move(objectName)), world_(world) {}

void GameObject::SetName(std::string newName) {
  if (newName == name_) return;
  // Reindex gets the new name while name_ still holds the old one.
  world_.Reindex(*this, World::Index::Name, std::move(newName));
}

void GameObject::SetTag(std::string newTag) {
  if (newTag == tag_) return;
  world_.Reindex(*this, World::Index::Tag, std::move(newTag));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
  if (!destroying_) RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.parent();
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
  // Children depend on this result and their own flag, so an unchanged result ends the walk here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  world_.OnActiveChanged(*this, now);
  for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, Cloner cloner) {
  // Set first, so the component has its owner when OnComponentAttached runs.
  component->owner_ = this;
  Component* attached = component.get();
  components_.push_back(std::move(component));
  // cloners_ runs parallel to components_, so clonerOf can match the two by index.
  cloners_.push_back(cloner);
  world_.OnComponentAttached(*attached);
  return attached;
}

GameObject::Cloner GameObject::clonerOf(const Component& component) const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == &component) return cloners_[i];
  return nullptr;
}

}  // namespace rl
