/*
 * Keeps the scene's objects and drives their components from waking to freeing. New components
 * enter the type index and wake at once, or when the outermost build ends; from then on Refresh
 * moves them between the live lists that the frame phases walk. Destroying has two stages: marking
 * hides the target from lookups and phases straight away, and the end of the frame runs the last
 * hooks and frees the memory. The state flags on each component are set before the matching hook
 * runs, because hooks may call back into the world.
 */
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
  // The list grows while it is walked, so the size is read again each turn and elements are
  // reached by index; iterators would break when the vector reallocates.
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
  return tree;
}

}  // namespace

World::World() = default;

World::~World() {
  // Routines go before the components whose members they run; components are torn down
  // without their hooks: the process or test is ending.
  routines_.Clear();
  objects_.clear();
}

World& World::Current() { return ServiceLocator::Get<World>(); }

// ---- objects ----

GameObject* World::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  // order_ is a creation number that is never reused and must be set before the index calls below,
  // which sort by it. slot_ is the present position in objects_ and changes when gaps are closed.
  object->order_ = nextObject_++;
  object->slot_ = objects_.size() - 1;
  AddToIndex(names_, object->name, *object);
  AddToIndex(tags_, object->tag, *object);
  if (parent) object->transform().SetParent(parent, false);
  if (buildDepth_ > 0) builtObjects_.push_back(object);
  return object;
}

GameObject* World::Find(std::string_view name) const {
  auto bucket = names_.find(name);
  if (bucket == names_.end()) return nullptr;
  return bucket->second.First([](const GameObject& o) { return o.activeInHierarchy() && !o.destroying(); });
}

GameObject* World::FindAny(std::string_view name) const {
  // An active object wins even if an inactive one of the same name was created earlier.
  if (GameObject* active = Find(name)) return active;
  auto bucket = names_.find(name);
  if (bucket == names_.end()) return nullptr;
  return bucket->second.First([](const GameObject& o) { return !o.destroying(); });
}

std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto bucket = tags_.find(tag);
  if (bucket == tags_.end()) return found;
  bucket->second.ForEach([&](OrderKey, GameObject& o) {
    if (o.activeInHierarchy() && !o.destroying()) found.push_back(&o);
  });
  return found;
}

void World::AddToIndex(ObjectIndex& index, const std::string& key, GameObject& object) {
  auto bucket = index.find(key);
  if (bucket == index.end()) bucket = index.emplace(key, OrderedList<GameObject>{}).first;
  bucket->second.Insert(ObjectKey(object), &object);
}

void World::RemoveFromIndex(ObjectIndex& index, const std::string& key, GameObject& object) {
  auto bucket = index.find(key);
  if (bucket == index.end()) return;
  bucket->second.Remove(ObjectKey(object));
  // Empty buckets are dropped, so names that are no longer in use do not pile up.
  if (bucket->second.empty()) index.erase(bucket);
}

void World::Reindex(GameObject& object, Index which, std::string value) {
  ObjectIndex& index = which == Index::Name ? names_ : tags_;
  std::string& field = which == Index::Name ? object.name_ : object.tag_;
  // The old entry is removed while the field still holds the old value, since that value is the
  // key to its bucket.
  RemoveFromIndex(index, field, object);
  field = std::move(value);
  AddToIndex(index, field, object);
}

// ---- components by type ----

TypeEntry& World::TypeOf(Component& component) {
  // The reference is to a polymorphic base, so typeid gives the component's actual class.
  const std::type_index type = typeid(component);
  auto found = types_.find(type);
  if (found == types_.end()) {
    found = types_.emplace(type, TypeEntry{type, {}, {}}).first;
    // Keeping this pointer is sound because an unordered_map does not move its elements when it
    // rehashes.
    typeOrder_.push_back(&found->second);
  }
  return found->second;
}

const std::vector<TypeEntry*>& World::TypesMatching(std::type_index type, TypeTest isA) const {
  // The answer is kept between calls and only extended. If seen is 3 and five classes are known,
  // this call looks at entries 3 and 4 and then asks again about those still undecided.
  TypeQuery& query = queries_[type];
  while (query.seen < typeOrder_.size()) query.undecided.push_back(typeOrder_[query.seen++]);
  // A class is asked through one of its components, so one whose components have all gone
  // waits until it has one again.
  std::erase_if(query.undecided, [&](TypeEntry* entry) {
    const Component* sample = entry->all.First([](const Component&) { return true; });
    if (!sample) return false;
    if (isA(*sample)) query.matches.push_back(entry);
    return true;
  });
  return query.matches;
}

Object* CopyMap::CopyOf(const Object* original) const {
  auto found = copies_.find(original);
  return found == copies_.end() ? nullptr : found->second;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  // The build holds back Awake and OnEnable until references are remapped and the root is placed,
  // so no hook sees a copy that still points into the original.
  BeginBuild();
  CopyMap copies;
  GameObject* copy = CopyTree(original, parent, copies);
  // A second pass over the finished tree, because a component may refer to a part that is copied
  // after it.
  for (GameObject* object : TreeOf(*copy))
    for (const auto& component : object->components()) component->RemapReferences(copies);
  // CopyTree copied the local pose, which was relative to the original's parent. Without a parent,
  // local and world pose are the same, so the original's world pose is used. Scale stays the local
  // one.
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
  copy->SetTag(original.tag);
  copy->layer = original.layer;
  copy->transform().localPosition = original.transform().localPosition;
  copy->transform().localRotation = original.transform().localRotation;
  copy->transform().localScale = original.transform().localScale;
  // A component without a cloner is left out of the copy. The cloner is handed on with the new
  // component, so the copy can be copied in turn.
  for (const auto& component : original.components())
    if (auto cloner = original.clonerOf(*component)) copies.Add(component.get(), copy->Attach(cloner(*component), cloner));
  for (Transform* child : original.transform().children())
    CopyTree(child->gameObject(), &copy->transform(), copies);
  // Copies the object's own flag, not its state in the hierarchy: an original that is off only
  // because its parent is off gives a copy that is switched on.
  copy->SetActive(original.activeSelf());
  return copy;
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroying()) return;
  // Until the time is up the object is not marked and goes on working. It may be queued more than
  // once; the Ref reads empty if it is freed earlier.
  if (delay > 0) {
    timedDestroys_.push_back({object, Time::timeAsDouble() + delay});
    return;
  }
  MarkForDestroy(*object);
  pendingObjectDestroys_.emplace_back(object);
}

void World::MarkForDestroy(GameObject& object) {
  object.destroying_ = true;
  for (auto& c : object.components_) {
    c->destroying_ = true;
    // Takes the component off its live lists now, so it gets no further frame hooks even though it
    // is freed only at the end of the frame.
    Refresh(*c);
  }
  for (Transform* child : object.transform().children()) MarkForDestroy(child->gameObject());
}

void World::Destroy(Component* component) {
  if (!component || component->destroying_) return;
  component->destroying_ = true;
  Refresh(*component);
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
  // Builds nest, as when a recipe calls Instantiate; only the outermost end wakes anything.
  if (--buildDepth_ > 0) return;
  // Moved out before waking, because an Awake may run a build of its own, which fills and empties
  // builtObjects_ again.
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
      // Set before Awake runs: if Awake adds a component to this object, Wake is entered again and
      // would otherwise call this Awake a second time.
      c.awoken_ = true;
      Refresh(c);
      c.Awake();
    }
    // Checked afresh after Awake, which may have disabled or destroyed the component or switched
    // its object off.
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
  // The order number and type_ must be in place before the next two steps: the sort keys are made
  // from the number, and Refresh reaches the live list through type_.
  component.attachOrder_ = nextAttach_++;
  component.type_ = &TypeOf(component);
  component.type_->all.Insert(SceneKey(component), &component);
  Refresh(component);
  GameObject& object = component.gameObject();
  if (buildDepth_ > 0) {
    // An object that existed before the build is listed too when it gains a component, so that
    // component also waits for EndBuild.
    if (std::find(builtObjects_.begin(), builtObjects_.end(), &object) == builtObjects_.end())
      builtObjects_.push_back(&object);
    return;
  }
  if (object.activeInHierarchy()) Wake(object);
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
  // All live lists are brought up to date before any hook runs. Refresh reads the object's
  // activeInHierarchy_, so the caller must have changed it already.
  for (auto& c : object.components_) Refresh(*c);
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
    // Switching the object off ends its routines for good; disabling just the component leaves
    // them running.
    StopRoutines(*c);
  }
}

void World::OnComponentEnabledChanged(Component& c) {
  Refresh(c);
  // A component that has not woken is left to Wake, which calls OnEnable after Awake.
  if (!c.awoken_ || c.destroying_ || !c.gameObject().activeInHierarchy()) return;
  if (c.enabled_ && !c.enabledCalled_) Enable(c);
  if (!c.enabled_ && c.enabledCalled_) Disable(c);
}

// ---- live lists ----

void World::Refresh(Component& c) {
  const bool live = !c.destroying_ && c.enabled_ && c.owner_->activeInHierarchy_;
  std::uint8_t want = 0;
  if (live) {
    want |= 1u << kTypeLive;
    // Hook bits line up with the phase lists; the start list takes every component with a
    // frame hook, since it joins the phase lists once it has started.
    if (c.started_) want |= c.hooks_ & ~Component::kStart;
    else if (c.awoken_ && c.hooks_) want |= 1u << kAwaitingStart;
  }
  // Only lists whose bit differs are touched. A woken component with an Update hook wants bits 0
  // and 5 (33); once started it wants 2 and 5 (36). 33 ^ 36 is 5, so it leaves list 0 and joins
  // list 2.
  const std::uint8_t changed = want ^ c.listed_;
  if (!changed) return;
  for (int list = 0; list <= kTypeLive; ++list) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << list);
    if (!(changed & bit)) continue;
    OrderedList<Component>& target = list == kTypeLive ? c.type_->live : phases_[list];
    // Both keys are built from numbers fixed at creation and attachment, so Remove finds the entry
    // that Insert made.
    const OrderKey key = list == kTypeLive ? SceneKey(c) : PhaseKey(c);
    if (want & bit) target.Insert(key, &c);
    else target.Remove(key);
  }
  c.listed_ = want;
}

void World::Unlist(Component& c) {
  // Makes Refresh want no list at all. The type's full list is not covered by Refresh and is left
  // separately below.
  c.destroying_ = true;
  Refresh(c);
  c.type_->all.Remove(SceneKey(c));
}

// ---- frame phases ----

template <class Visit>
void World::RunPhase(List list, Visit visit) {
  // Components added meanwhile wait for the next frame.
  phases_[list].Walk({nextAttach_, 0}, visit);
}

void World::RunFixedUpdate() {
  RunPhase(kFixedUpdateList, [](Component& c) { c.FixedUpdate(); });
}

void World::RunUpdate() {
  RunPhase(kAwaitingStart, [this](Component& c) {
    // Set before Start so that it runs once whatever it does. Refresh moves the component to its
    // phase lists, so its first Update can follow in this same frame.
    c.started_ = true;
    Refresh(c);
    c.Start();
  });
  RunPhase(kUpdateList, [](Component& c) { c.Update(); });
}

void World::RunLateUpdate() {
  RunPhase(kLateUpdateList, [](Component& c) { c.LateUpdate(); });
}

void World::RunGui() {
  RunPhase(kGuiList, [](Component& c) { c.OnGUI(); });
}

// ---- routines ----

void World::StartRoutine(Component& owner, Routine routine) {
  // From here the raw handle is owned by this function, which must either pass it to the scheduler
  // or destroy it.
  Routine::Handle handle = routine.Release();
  if (!handle) return;
  if (owner.destroying_ || !owner.gameObject().activeInHierarchy()) {
    Log("Routine could not be started because the object " + owner.gameObject().name + " is inactive");
    handle.destroy();
    return;
  }
  routines_.Start(owner.routines_, handle);
}

void World::StopRoutines(Component& owner) { routines_.StopAll(owner.routines_); }

void World::RunRoutines() { routines_.ResumeDue(Time::timeAsDouble(), Time::frameCount()); }

// ---- end of frame ----

void World::RunEndOfFrame() {
  const double now = Time::timeAsDouble();
  std::erase_if(timedDestroys_, [&](TimedDestroy& d) {
    GameObject* object = d.object.get();
    if (!object) return true;
    // The tiny slack lets a timer that is short of its due time only by rounding fire this frame.
    if (now + 1e-9 < d.dueTime) return false;
    // Queues the object without delay, so the loop below frees it in this same call.
    Destroy(object);
    return true;
  });
  // OnDestroy hooks may destroy more, so drain until nothing is left.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Held as Refs: destroying a parent frees its children, which may be listed too.
    std::vector<Ref<Component>> components = std::move(pendingComponentDestroys_);
    // A moved-from vector has no guaranteed content, so it is emptied before hooks add to it.
    pendingComponentDestroys_.clear();
    for (const auto& c : components)
      if (c) ReleaseComponent(*c);
    // Taken after the components are released, so objects their OnDestroy hooks queued go in this
    // round.
    std::vector<Ref<GameObject>> doomed = std::move(pendingObjectDestroys_);
    pendingObjectDestroys_.clear();
    for (const auto& object : doomed)
      if (object) DestroyNow(*object);
  }
  DropDestroyedObjects();
}

void World::DropDestroyedObjects() {
  // Freed objects leave null slots until here. With slots 0, 1, 2 and 1 freed, the last object
  // moves to slot 1 and its slot_ must follow.
  if (!objectGaps_) return;
  objectGaps_ = false;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o == nullptr; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

void World::ReleaseComponent(Component& c) {
  GameObject& object = c.gameObject();
  if (c.enabledCalled_) Disable(c);
  // OnDestroy is paired with Awake: a component that never woke goes without it.
  if (c.awoken_) c.OnDestroy();
  StopRoutines(c);
  Unlist(c);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (object.components_[i].get() != &c) continue;
    object.components_.erase(object.components_.begin() + static_cast<long>(i));
    // cloners_ runs parallel to components_, so the same index must leave both.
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
  // Every enabled component gets OnDisable before the first OnDestroy runs.
  for (auto& c : object.components_) {
    c->destroying_ = true;
    if (wasActive && c->enabledCalled_) Disable(*c);
  }
  for (auto& c : object.components_) {
    if (c->awoken_) c->OnDestroy();
    StopRoutines(*c);
  }
  for (auto& c : object.components_) Unlist(*c);
  // Removes the object from its parent's children_, which is what lets the parent's loop above
  // come to an end.
  object.transform().SetParent(nullptr, false);
  RemoveFromIndex(names_, object.name, object);
  RemoveFromIndex(tags_, object.tag, object);
  objects_[object.slot_].reset();  // frees the object; every Ref to it now reads empty
  objectGaps_ = true;
}

void World::DestroyAllButPersistent() {
  // Gathered first, because destroying empties slots of objects_ and hooks may create objects
  // while it runs.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (o && !o->transform().parent() && !o->persistent_) roots.push_back(o.get());
  for (GameObject* root : roots) {
    MarkForDestroy(*root);
    DestroyNow(*root);
  }
  DropDestroyedObjects();
}

}  // namespace rl
