#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace rl {

class Component;
class World;
template <class T> constexpr std::uint8_t HooksOf();  // Component's hook bits of class T (Component.h)

class GameObject : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // Identity. Name and tag are read as fields and changed through their setters, which keep
  // the world's name and tag indexes up to date.
 private:
  std::string name_, tag_ = "Untagged";

 public:
  const std::string& name = name_;
  const std::string& tag = tag_;
  void SetName(std::string name);
  void SetTag(std::string tag);
  int layer = 0;  // 0 to 31; ray casts and cameras filter by it
  // Scenery that never moves once built: physics builds and poses its colliders when they join
  // the world and does not look at them or its transform again until they leave it (moving it,
  // or changing a collider's values, leaves the colliders as they were).
  bool isStatic = false;

  // Transform and hierarchy
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Active state
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components
  template <class T, class... Args> T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren() const;  // this object first, then depth first
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Lifetime
  bool destroying() const { return destroying_; }
  World& world() const { return world_; }

  // Engine use
  void OnParentChanged();  // recomputes the active state after a re-parent
  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  Cloner clonerOf(const Component& component) const;

 private:
  friend class World;
  Component* Attach(std::unique_ptr<Component> component, Cloner cloner);
  void RefreshActiveInHierarchy();

  World& world_;
  std::uint64_t order_ = 0;  // creation order in the world
  std::size_t slot_ = 0;     // place in the world's list of objects
  Transform transform_{*this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool persistent_ = false;  // survives scene loads
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Cloner> cloners_;  // one per component: how to copy it, or nullptr
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->hooks_ = HooksOf<T>();
  Cloner cloner = nullptr;
  if constexpr (std::is_copy_constructible_v<T>)
    cloner = [](const Component& c) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(c));
    };
  return static_cast<T*>(Attach(std::move(component), cloner));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren() const {
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : transform_.children())
    if (T* found = child->gameObject().GetComponentInChildren<T>()) return found;
  return nullptr;
}

}  // namespace rl
