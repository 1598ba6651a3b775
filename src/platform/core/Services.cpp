#include "platform/core/Services.h"

namespace rl {
namespace {
// The one pointer the whole engine layer is found through.
ServiceLocator* current = nullptr;
}  // namespace

ServiceLocator::ServiceLocator() : previous_(current) { current = this; }

ServiceLocator::~ServiceLocator() { current = previous_; }

ServiceLocator* ServiceLocator::Current() { return current; }

void* ServiceLocator::Lookup(const void* key) const {
  for (const auto& [k, service] : slots_)
    if (k == key) return service;
  return nullptr;
}

}  // namespace rl
