#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"

namespace rl {

namespace {

// An object and everything below it, parents before children.
std::vector<GameObject*> TreeOf(GameObject& root) {
  std::vector<GameObject*> tree{&root};
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
  return tree;
}

Routine::Handle resuming;  // the routine being resumed right now, which must not be destroyed
}  // namespace

World::World() = default;

World::~World() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  // Components are torn down without their hooks: the process or test is ending.
  components_.clear();
  objects_.clear();
}

World& World::Current() { return ServiceLocator::Get<World>(); }

// ---- objects ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  if (parent) object->transform().SetParent(parent, false);
  if (buildDepth_ > 0) builtObjects_.push_back(object);
  return object;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroying() && o->name == name) return o.get();
  return nullptr;
}

GameObject* World::FindAny(std::string_view name) const {
  if (GameObject* active = Find(name)) return active;
  for (const auto& o : objects_)
    if (!o->destroying() && o->name == name) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && !o->destroying() && o->tag == tag) found.push_back(o.get());
  return found;
}

Object* CopyMap::CopyOf(const Object* original) const {
  auto found = copies_.find(original);
  return found == copies_.end() ? nullptr : found->second;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  BeginBuild();
  CopyMap copies;
  GameObject* copy = CopyTree(original, parent, copies);
  for (GameObject* object : TreeOf(*copy))
    for (const auto& component : object->components()) component->RemapReferences(copies);
  if (!parent) {
    copy->transform().localPosition = original.transform().position();
    copy->transform().localRotation = original.transform().rotation();
  }
  EndBuild();
  return copy;
}

GameObject* World::CopyTree(const GameObject& original, Transform* parent, CopyMap& copies) {
  GameObject* copy = CreateObject(original.name, parent);
  copies.Add(&original, copy);
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->transform().localPosition = original.transform().localPosition;
  copy->transform().localRotation = original.transform().localRotation;
  copy->transform().localScale = original.transform().localScale;
  for (const auto& component : original.components())
    if (auto cloner = original.clonerOf(*component)) copies.Add(component.get(), copy->Attach(cloner(*component), cloner));
  for (Transform* child : original.transform().children())
    CopyTree(child->gameObject(), &copy->transform(), copies);
  copy->SetActive(original.activeSelf());
  return copy;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying()) return;
  if (delay > 0) {
    timedDestroys_.push_back({object, Time::timeAsDouble() + delay});
    return;
  }
  MarkForDestroy(*object);
  pendingObjectDestroys_.emplace_back(object);
}

void World::MarkForDestroy(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) c->destroying_ = true;
  for (Transform* child : object.transform().children()) MarkForDestroy(child->gameObject());
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  pendingComponentDestroys_.emplace_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->transform().parent()) {
    Log("DontDestroyOnLoad only works for root objects: " + object->name);
    return;
  }
  object->persistent_ = true;
}

// ---- building and waking ----

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<GameObject*> built = std::move(builtObjects_);
  builtObjects_.clear();
  for (GameObject* object : built)
    if (!object->destroying() && object->activeInHierarchy()) Wake(*object);
}

void World::Wake(GameObject& object) {
  // Hooks may add components, so walk by index.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.awoken_ && !c.destroying_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (c.enabled_ && !c.enabledCalled_ && !c.destroying_ && object.activeInHierarchy()) Enable(c);
  }
}

void World::Enable(Component& c) {
  c.enabledCalled_ = true;
  c.OnEnable();
}

void World::Disable(Component& c) {
  c.enabledCalled_ = false;
  c.OnDisable();
}

void World::OnComponentAttached(Component& component) {
  component.slot_ = components_.size();
  components_.push_back(&component);
  GameObject& object = component.gameObject();
  if (buildDepth_ > 0) {
    if (std::find(builtObjects_.begin(), builtObjects_.end(), &object) == builtObjects_.end())
      builtObjects_.push_back(&object);
    return;
  }
  if (object.activeInHierarchy()) Wake(object);
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
  if (nowActive) {
    if (buildDepth_ > 0) {
      builtObjects_.push_back(&object);
      return;
    }
    Wake(object);
    return;
  }
  for (auto& c : object.components_) {
    if (c->enabledCalled_) Disable(*c);
    StopRoutines(*c);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  if (!c.awoken_ || c.destroying_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_ && !c.enabledCalled_) Enable(c);
  if (!c.enabled_ && c.enabledCalled_) Disable(c);
}

// ---- frame phases ----

template <class Hook>
void World::ForEachLive(Hook hook) {
  const std::size_t count = components_.size();  // components added meanwhile wait a frame
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->destroying_ && c->isActiveAndEnabled()) hook(*c);
  }
}

void World::RunFixedUpdate() {
  ForEachLive([](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->awoken_ && !c->destroying_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  ForEachLive([](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
  ForEachLive([](Component& c) { c.LateUpdate(); });
}

void World::RunGui() {
  ForEachLive([](Component& c) { c.OnGUI(); });
}

// ---- routines ----

void World::StartRoutine(Component& owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (owner.destroying_ || !owner.gameObject().activeInHierarchy()) {
    Log("Routine could not be started because the object " + owner.gameObject().name + " is inactive");
    handle.destroy();
    return;
  }
  routines_.push_back({&owner, handle});
  const Routine::Handle outer = resuming;
  resuming = handle;
  handle.resume();
  resuming = outer;
  if (handle.done()) {
    for (auto& r : routines_)
      if (r.handle == handle) r.owner = nullptr;  // finished without waiting
  }
}

void World::StopRoutines(Component& owner) {
  for (auto& r : routines_) {
    if (r.owner != &owner) continue;
    r.owner = nullptr;  // the frame is destroyed when it is not running, see below
    if (r.handle && r.handle != resuming) {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

void World::RunRoutines() {
  const double now = Time::timeAsDouble();
  const auto frame = Time::frameCount();
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Routine::Handle handle = routines_[i].handle;
    if (!handle || !routines_[i].owner) continue;
    const auto& promise = handle.promise();
    // A small tolerance keeps a wait of 0.5 s at 60 frames a second from slipping a frame.
    if (frame <= promise.suspendedFrame || now < promise.wakeTime - 1e-9) continue;
    const Routine::Handle outer = resuming;
    resuming = handle;
    handle.resume();
    resuming = outer;
    if (handle.done()) routines_[i].owner = nullptr;
  }
  SweepRoutines();
}

void World::SweepRoutines() {
  std::erase_if(routines_, [](RunningRoutine& r) {
    if (r.owner) return false;
    if (!r.handle) return true;
    if (r.handle == resuming) return false;
    r.handle.destroy();
    return true;
  });
}

// ---- end of frame ----

void World::RunEndOfFrame() {
  const double now = Time::timeAsDouble();
  std::erase_if(timedDestroys_, [&](TimedDestroy& d) {
    GameObject* object = d.object.get();
    if (!object) return true;
    if (now + 1e-9 < d.dueTime) return false;
    Destroy(object);
    return true;
  });
  // OnDestroy hooks may destroy more, so drain until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Held as Refs: destroying a parent frees its children, which may be listed too.
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
    pendingComponentDestroys_.clear();
    for (const auto& c : components)
      if (c) ReleaseComponent(*c);
    std::vector<Ref<GameObject>> doomed = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (const auto& object : doomed)
      if (object) DestroyNow(*object);
  }
  CompactComponents();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
  SweepRoutines();
}

void World::CompactComponents() {
  std::erase_if(components_, [](Component* c) { return c == nullptr; });
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
}

void World::ReleaseComponent(Component& c) {
  GameObject& object = c.gameObject();
  if (c.enabledCalled_) Disable(c);
  if (c.awoken_) c.OnDestroy();
  StopRoutines(c);
  components_[c.slot_] = nullptr;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.components_[i].get() != &c) continue;
    object.components_.erase(object.components_.begin() + static_cast<long>(i));
    object.cloners_.erase(object.cloners_.begin() + static_cast<long>(i));
    break;  // the component is freed here
  }
}

void World::DestroyNow(GameObject& object) {
  // Children go first, so a parent's OnDestroy still finds the world consistent.
  while (!object.transform().children().empty())
    DestroyNow(object.transform().children().back()->gameObject());
  object.destroying_ = true;
  const bool wasActive = object.activeInHierarchy();
  for (auto& c : object.components_) {
    c->destroying_ = true;
    if (wasActive && c->enabledCalled_) Disable(*c);
  }
  for (auto& c : object.components_) {
    if (c->awoken_) c->OnDestroy();
    StopRoutines(*c);
  }
  for (auto& c : object.components_) components_[c->slot_] = nullptr;
  object.transform().SetParent(nullptr, false);
  for (auto& slot : objects_)
    if (slot.get() == &object) {
      slot.reset();  // frees the object; every Ref to it now reads empty
      break;
    }
}

void World::DestroyAllButPersistent() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
  for (GameObject* root : roots) {
    MarkForDestroy(*root);
    DestroyNow(*root);
  }
  CompactComponents();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
}

}  // namespace rl
