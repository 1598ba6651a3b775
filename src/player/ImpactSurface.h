#pragma once
// The puff a missed shot throws up where it strikes: dust on the ground, snow on snow, a splash
// on water, bark off a tree, chips off a rock. The kind is a scene value on the struck object
// (or one of its parents); an object without one throws up dust. Water has no collider: a shot
// that strikes the ground under a water surface splashes where it crossed the surface.

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/physics/Physics.h"

namespace rl {
class NameRegistry;
struct BurstLook;
}

class ImpactSurface : public rl::Component {
 public:
  // Scene values
  std::string kind = "dust";  // "dust", "snow", "splash", "bark" or "stone"
  bool water = false;         // a level surface at this object's height over its mesh's square

  // The bursts of a kind (a puff and its flying bits), or none for an unknown kind.
  struct Looks {
    const rl::BurstLook* first = nullptr;
    const rl::BurstLook* second = nullptr;
  };
  static Looks LooksOf(std::string_view kind);

  // The kind a shot that struck `hit` (an object without a hit zone) throws up, and where.
  struct Answer {
    std::string kind;
    rl::Vector3 point, normal;
  };
  static Answer Classify(const rl::RaycastHit& hit, rl::Vector3 shot);
  // Shows that kind's burst there.
  static void Show(const rl::RaycastHit& hit, rl::Vector3 shot);

  // Console names: the bursts so far, the last one's kind, the particles in the air
  static void RegisterNames(rl::NameRegistry& names);
};
