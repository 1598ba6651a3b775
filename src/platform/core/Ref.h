#pragma once
// Handles to engine objects that read as empty once their target is destroyed.
//
// Every GameObject and Component owns a "lifeline": a shared pointer with no deleter that
// is released when the object is destroyed. A Ref keeps a weak pointer to the lifeline, so a
// component that holds a Ref to another object never dangles: a destroyed target reads as null.

#include <memory>

namespace rl {

class Object {
 public:
  Object() = default;
  // A copy is a new object with a lifeline of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() = default;

 protected:
  // Called when the object is destroyed: every Ref to it reads empty from now on.
  void CutLifeline() { lifeline_.reset(); }

 private:
  template <class T> friend class Ref;
  std::shared_ptr<Object> lifeline_{this, [](Object*) {}};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, so a component reads like `ref = GetComponent<X>()`
    if (target && target->lifeline_) target_ = std::shared_ptr<T>(target->lifeline_, target);
  }
  template <class U>
  Ref(const Ref<U>& other) : target_(other.target_) {}

  // The target, or nullptr once it has been destroyed (or when none was set).
  T* get() const { return target_.expired() ? nullptr : target_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // A target was set and has since been destroyed (a Ref never set is not gone, only empty).
  bool gone() const {
    const std::weak_ptr<T> never;
    const bool wasSet = target_.owner_before(never) || never.owner_before(target_);
    return wasSet && target_.expired();
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { target_.reset(); }

 private:
  template <class U> friend class Ref;
  std::weak_ptr<T> target_;
};

}  // namespace rl
