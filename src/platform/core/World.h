#pragma once
// The world: every live scene object, the lifecycle calls, timed routines and deferred
// destroys. The running engine owns one (World::Current()); scene loads replace its objects.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rl {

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
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;  // active ones
  template <class T> T* FindObjectOfType() const;       // first active enabled component of type T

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

  // The frame's phases, run by the engine in this order.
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
  std::size_t runningRoutines() const { return routines_.size(); }

  // Lifecycle plumbing used by GameObject and Component.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnComponentEnabledChanged(Component& component);

 private:
  struct RunningRoutine {
    Component* owner;
    Routine::Handle handle;
  };
  struct TimedDestroy {
    Ref<GameObject> object;
    double dueTime;
  };
  template <class Hook> void ForEachLive(Hook hook);
  void Wake(GameObject& object);
  void Enable(Component& component);
  void Disable(Component& component);
  void SweepRoutines();  // frees the frames of finished and stopped routines
  void CompactComponents();  // drops the destroyed components' empty slots
  void MarkForDestroy(GameObject& object);
  void DestroyNow(GameObject& object);
  void ReleaseComponent(Component& component);
  GameObject* CopyTree(const GameObject& original, Transform* parent, CopyMap& copies);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // in attach order; the order of every phase
  std::vector<RunningRoutine> routines_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<Ref<GameObject>> pendingObjectDestroys_;
  std::vector<Ref<Component>> pendingComponentDestroys_;
  int buildDepth_ = 0;
  std::vector<GameObject*> builtObjects_;  // waiting for EndBuild
};

template <class T>
T* World::FindObjectOfType() const {
  for (Component* c : components_)
    if (auto* t = dynamic_cast<T*>(c); t && !c->destroying_ && c->isActiveAndEnabled()) return t;
  return nullptr;
}

}  // namespace rl
