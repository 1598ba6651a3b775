#pragma once
// The service locator: the running engine's subsystems, found by their type.
//
// The engine owns every subsystem (the world, the physics world, the audio backend, the GUI,
// ...) and lists each one here while it runs; each subsystem's own accessor (`Audio()`,
// `Time::`, `Input::`, `Platform::`) reads it back, so no subsystem keeps state of its own
// between engines and none reaches up to the engine. Core knows no subsystem: a slot is keyed by
// the type alone. One engine runs at a time; a second one made while it runs (a test's) hides
// the first until it ends.

#include <cassert>
#include <utility>
#include <vector>

namespace rl {

class ServiceLocator {
 public:
  // Installing: the engine makes one, lists its subsystems and makes it current while it lives.
  ServiceLocator();
  ~ServiceLocator();  // the locator that was current before this one is current again
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;
  template <class T> void Provide(T* service);  // nullptr takes it away

  // Finding, in the running engine
  static ServiceLocator* Current();           // nullptr when no engine runs
  template <class T> static T* Find();        // nullptr when the running engine has none
  template <class T> static T& Get();         // one the engine always has

 private:
  template <class T> static const void* KeyOf() {
    static constexpr char key = 0;  // its address names the type; never written
    return &key;
  }
  void* Lookup(const void* key) const;

  std::vector<std::pair<const void*, void*>> slots_;  // few, and the busiest first
  ServiceLocator* previous_ = nullptr;
};

template <class T>
void ServiceLocator::Provide(T* service) {
  for (auto& slot : slots_)
    if (slot.first == KeyOf<T>()) {
      slot.second = service;
      return;
    }
  slots_.emplace_back(KeyOf<T>(), service);
}

template <class T>
T* ServiceLocator::Find() {
  ServiceLocator* current = Current();
  return current ? static_cast<T*>(current->Lookup(KeyOf<T>())) : nullptr;
}

template <class T>
T& ServiceLocator::Get() {
  T* found = Find<T>();
  assert(found && "the running engine has no such subsystem");
  return *found;
}

}  // namespace rl
