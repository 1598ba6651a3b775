#pragma once
// Behaviour components: the game's logic, attached to scene objects.
//
// The engine calls the hooks below in this order each frame: physics steps (FixedUpdate),
// frame updates (Start once before the first Update, then Update), timed routines resume,
// LateUpdate, rendering, the GUI pass (OnGUI), then end of frame (destroys, scene load,
// store commit). Awake runs when the object first becomes active, OnEnable/OnDisable when the
// component starts or stops taking part (its enabled flag or its object's active state).

#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rl {

class GameObject;
class Transform;
struct Contact;
struct TypeEntry;

// The objects and components of a tree that was just copied, each with its copy, so the copies
// can point their references at each other instead of at the original tree.
class CopyMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  Object* CopyOf(const Object* original) const;  // null for what was not in the copied tree
  // Points `ref` at the copy of its target when the target was copied; leaves it otherwise.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* copy = dynamic_cast<T*>(CopyOf(ref.get()))) ref = copy;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

class Component : public Object {
 public:
  Component() = default;
  // A copy (of an object being copied) takes the scene values, never the run-time state.
  Component(const Component& other) : Object(other), enabled_(other.enabled_), hooks_(other.hooks_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  // Owner
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  template <class T> T* GetComponent() const;  // a component of type T on the same object

  // Enabled flag: a disabled component gets no frame, physics or GUI calls
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks
  virtual void Awake() {}        // the object became active for the first time
  virtual void OnEnable() {}     // starts taking part
  virtual void Start() {}        // before the first Update
  virtual void FixedUpdate() {}  // each physics step
  virtual void Update() {}       // each frame
  virtual void LateUpdate() {}   // each frame, after routines resumed
  virtual void OnGUI() {}        // the immediate-mode GUI pass
  virtual void OnDisable() {}    // stops taking part
  virtual void OnDestroy() {}    // the component is about to go (only after Awake ran)

  // Contact and pointer hooks
  virtual void OnContact(const Contact&) {}  // a collider of this object touched another
  virtual void OnPointerEnter() {}           // the pointer moved onto this object's screen element
  virtual void OnPointerExit() {}            // the pointer left it
  virtual void OnPointerDown() {}            // a finger pressed it

  // Copying: called on each component of a copied tree, after the whole tree is copied and
  // before any of it wakes; a component whose references may point inside its own tree remaps them.
  virtual void RemapReferences(const CopyMap&) {}

  // Timed routines, owned by this component and ended with it (or when its object goes inactive)
  void StartRoutine(Routine routine);
  void StopAllRoutines();

  // The frame hooks a class overrides, so a frame visits only the components with work in a
  // phase (a static model's renderers cost nothing). Found at compile time when it is added.
  enum Hook : std::uint8_t { kStart = 1, kFixedUpdate = 2, kUpdate = 4, kLateUpdate = 8, kOnGUI = 16 };

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  std::uint8_t hooks_ = 0;   // Hook bits of its class
  std::uint8_t listed_ = 0;  // which of the world's live lists hold it (World::List bits)
  std::uint64_t attachOrder_ = 0;  // its place in every frame phase
  TypeEntry* type_ = nullptr;  // the world's lists of the components of its exact class
  RoutineScheduler::OwnerList routines_;  // the routines it started that are still running
};

namespace detail {
// A class overrides a hook when taking the hook's address no longer gives Component's member.
// A hook it hides from view (a private override) counts as overridden.
template <class T>
constexpr bool kKeepsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsStart = requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsFixedUpdate = requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; };
template <class T>
constexpr bool kKeepsOnGUI = requires { requires std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>; };
}  // namespace detail

template <class T>
constexpr std::uint8_t HooksOf() {
  using C = Component;
  return static_cast<std::uint8_t>((detail::kKeepsStart<T> ? 0 : C::kStart) | (detail::kKeepsFixedUpdate<T> ? 0 : C::kFixedUpdate) |
                                   (detail::kKeepsUpdate<T> ? 0 : C::kUpdate) | (detail::kKeepsLateUpdate<T> ? 0 : C::kLateUpdate) |
                                   (detail::kKeepsOnGUI<T> ? 0 : C::kOnGUI));
}

}  // namespace rl

#include "platform/core/GameObject.h"

namespace rl {
template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
}  // namespace rl
