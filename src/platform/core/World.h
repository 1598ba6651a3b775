#pragma once
// The world: every live scene object, the lifecycle calls, timed routines and deferred
// destroys. The running engine owns one (World::Current()); scene loads replace its objects.
//
// A frame costs what has work in it: each phase walks a list of the components whose class
// has that hook and that take part now (started, enabled, on an active object), kept up to
// date as components are added, enabled, disabled, activated and destroyed. Objects by name
// and tag, and components by type, are read from indexes kept up to date the same way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/OrderedList.h"
#include "platform/core/Routine.h"

namespace rl {

// The components of one exact class, in scene order (the object's creation order, then the
// order they were added to it): all of them, and those active and enabled now.
struct TypeEntry {
  std::type_index type;
  OrderedList<Component> all, live;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  static World& Current();  // the running engine's world

  // Objects
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Every live object (in creation order), including inactive and persistent ones.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  GameObject* Find(std::string_view name) const;        // first active object of that name
  GameObject* FindAny(std::string_view name) const;     // first object of that name, active or not
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;  // active ones, in creation order

  // Components by type, in scene order; none that is being destroyed.
  template <class T> T* FindObjectOfType() const;  // the first active enabled one
  // The active enabled ones, or with `includeInactive` also disabled ones and those on
  // inactive objects.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Copies
  // A fresh copy of `original` and its children, with copies of every copyable component;
  // references between parts of the tree are pointed at their copies (RemapReferences).
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Destroying: at the end of this frame, or once `delay` game seconds have passed.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);  // marks a root object to survive scene loads

  // Building: while a recipe builds a scene or prefab, Awake and OnEnable wait until it ends,
  // so a recipe can create objects and wire them before any of them wakes.
  void BeginBuild();
  void EndBuild();

  // The frame's phases, run by the engine in this order. Components added during a phase
  // wait for the next frame's.
  void RunFixedUpdate();
  void RunUpdate();  // Start for components that have not started, then Update
  void RunRoutines();
  void RunLateUpdate();
  void RunGui();
  void RunEndOfFrame();              // deferred and due destroys
  void DestroyAllButPersistent();    // a scene load's clean-up

  // Timed routines (components call these through StartRoutine / StopAllRoutines)
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(Component& owner);
  std::size_t runningRoutines() const { return routines_.running(); }

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnComponentEnabledChanged(Component& component);
  enum class Index { Name, Tag };
  void Reindex(GameObject& object, Index index, std::string value);  // a new name or tag

 private:
  // The live lists a component can be on (Component::listed_ bits): the phase lists, in the
  // order of Component::Hook, and its type's list of active enabled components.
  enum List : std::uint8_t { kAwaitingStart = 0, kFixedUpdateList, kUpdateList, kLateUpdateList, kGuiList, kPhaseLists, kTypeLive = kPhaseLists };
  struct TimedDestroy {
    Ref<GameObject> object;
    double dueTime;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ObjectIndex = std::unordered_map<std::string, OrderedList<GameObject>, NameHash, std::equal_to<>>;

  static OrderKey PhaseKey(const Component& c) { return {c.attachOrder_, 0}; }
  static OrderKey SceneKey(const Component& c) { return {c.owner_->order_, c.attachOrder_}; }
  static OrderKey ObjectKey(const GameObject& o) { return {o.order_, 0}; }
  void Refresh(Component& component);  // puts it on the live lists it belongs on now
  void Unlist(Component& component);   // takes it off every list, as it goes
  template <class Visit> void RunPhase(List list, Visit visit);
  TypeEntry& TypeOf(Component& component);
  // The type entries whose components are a T (decided once per pair of classes).
  using TypeTest = bool (*)(const Component&);
  const std::vector<TypeEntry*>& TypesMatching(std::type_index type, TypeTest isA) const;
  template <class T> static bool IsA(const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) return true;
    else return dynamic_cast<const T*>(&c) != nullptr;
  }
  static void AddToIndex(ObjectIndex& index, const std::string& key, GameObject& object);
  static void RemoveFromIndex(ObjectIndex& index, const std::string& key, GameObject& object);

  void Wake(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void MarkForDestroy(GameObject& object);
  void DestroyNow(GameObject& object);
  void ReleaseComponent(Component& component);
  void DropDestroyedObjects();  // closes the gaps destroyed objects left in objects_
  GameObject* CopyTree(const GameObject& original, Transform* parent, CopyMap& copies);

  std::vector<std::unique_ptr<GameObject>> objects_;
  bool objectGaps_ = false;
  std::uint64_t nextObject_ = 0, nextAttach_ = 0;
  OrderedList<Component> phases_[kPhaseLists];
  std::unordered_map<std::type_index, TypeEntry> types_;
  std::vector<TypeEntry*> typeOrder_;  // in the order classes were first seen
  struct TypeQuery {
    std::vector<TypeEntry*> matches, undecided;  // undecided: no component to ask yet
    std::size_t seen = 0;                        // entries of typeOrder_ looked at
  };
  mutable std::unordered_map<std::type_index, TypeQuery> queries_;
  ObjectIndex names_, tags_;
  RoutineScheduler routines_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<GameObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  int buildDepth_ = 0;
  std::vector<GameObject*> builtObjects_;  // waiting for EndBuild
};

template <class T>
T* World::FindObjectOfType() const {
  Component* first = nullptr;
  for (TypeEntry* entry : TypesMatching(typeid(T), &IsA<T>)) {
    Component* candidate = entry->live.First([](const Component&) { return true; });
    if (candidate && (!first || SceneKey(*candidate) < SceneKey(*first))) first = candidate;
  }
  return first ? dynamic_cast<T*>(first) : nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<std::pair<OrderKey, Component*>> found;
  const auto& entries = TypesMatching(typeid(T), &IsA<T>);
  for (TypeEntry* entry : entries)
    (includeInactive ? entry->all : entry->live).ForEach([&](OrderKey key, Component& c) {
      if (!c.destroying_) found.emplace_back(key, &c);
    });
  if (entries.size() > 1) std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T*> typed;
  typed.reserve(found.size());
  for (const auto& [key, c] : found) {
    if constexpr (std::is_base_of_v<Component, T>) typed.push_back(static_cast<T*>(c));
    else typed.push_back(dynamic_cast<T*>(c));
  }
  return typed;
}

}  // namespace rl
