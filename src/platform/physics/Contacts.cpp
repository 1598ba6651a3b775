// Contact reports: after each step, the pairs that began touching tell both their objects.

#include "platform/physics/PhysicsWorld.h"

#include <set>

namespace rl::physics_detail {

// Drops a leaving object from the touching pairs, so a new object at its address starts afresh.
void PhysicsWorld::Forget(const btCollisionObject* object) {
  std::erase_if(touching_, [object](const Pair& p) { return p.first == object || p.second == object; });
}

Vector3 PhysicsWorld::SpeedBeforeStep(const btCollisionObject* object) {
  Component* owner = OwnerOf(object);
  if (!owner) return {0, 0, 0};
  if (object->getUserIndex() == kOwnerBody) return static_cast<Rigidbody*>(owner)->velocityBeforeStep_;
  if (auto* controller = dynamic_cast<CharacterController*>(owner)) return controller->velocity();
  return {0, 0, 0};
}

void PhysicsWorld::ReportContacts() {
  struct Began {
    Ref<GameObject> a, b;
    Vector3 point, normalOnB;
    float speed;
  };
  std::vector<Began> began;
  std::set<Pair> now;
  btDispatcher& dispatcher = *world_.getDispatcher();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = manifold.getBody0();
    const btCollisionObject* b = manifold.getBody1();
    Component* ownerA = OwnerOf(a);
    Component* ownerB = OwnerOf(b);
    if (!ownerA || !ownerB || manifold.getNumContacts() == 0) continue;
    if (&ownerA->gameObject() == &ownerB->gameObject()) continue;  // a trigger on its own body
    const Pair key = a < b ? Pair(a, b) : Pair(b, a);
    // A pair that touched stays touching while Bullet keeps its points (they outlive a hair's
    // gap), so a resting body's jitter is not a new contact; a new pair must really touch.
    if (touching_.count(key)) {
      now.insert(key);
      continue;
    }
    int deepest = -1;
    for (int p = 0; p < manifold.getNumContacts(); ++p)
      if (manifold.getContactPoint(p).getDistance() <= 0.001f &&
          (deepest < 0 || manifold.getContactPoint(p).getDistance() < manifold.getContactPoint(deepest).getDistance()))
        deepest = p;
    if (deepest < 0 || !now.insert(key).second) continue;
    const btManifoldPoint& point = manifold.getContactPoint(deepest);
    began.push_back({&ownerA->gameObject(), &ownerB->gameObject(),
                     FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                     FromBt(point.m_normalWorldOnB), glm::length(SpeedBeforeStep(a) - SpeedBeforeStep(b))});
  }
  touching_ = std::move(now);
  // Handlers may enable, disable or destroy anything, so they run after the walk.
  for (const Began& contact : began) {
    Tell(contact.a, Contact{contact.b.get(), contact.point, contact.normalOnB, contact.speed});
    Tell(contact.b, Contact{contact.a.get(), contact.point, -contact.normalOnB, contact.speed});
  }
}

void PhysicsWorld::Tell(const Ref<GameObject>& target, Contact contact) {
  GameObject* object = target.get();
  if (!object || !contact.other) return;
  std::vector<Ref<Component>> listeners;
  for (const auto& c : object->components()) listeners.emplace_back(c.get());
  for (const auto& listener : listeners)
    if (Component* c = listener.get(); c && c->isActiveAndEnabled()) c->OnContact(contact);
}

}  // namespace rl::physics_detail
