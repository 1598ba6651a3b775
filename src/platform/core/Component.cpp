/*
 * Forwards a component's enabled changes and routine calls to the world of its owner, which
 * GameObject::Attach sets.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace rl {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Without an owner yet, as in a constructor, just the flag is kept.
  if (owner_) owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::StartRoutine(Routine routine) { owner_->world().StartRoutine(*this, std::move(routine)); }

void Component::StopAllRoutines() { owner_->world().StopRoutines(*this); }

}  // namespace rl
