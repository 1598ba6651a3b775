#pragma once
// The hit mark: when a shot strikes a head or a body zone, an X flashes at the screen's centre,
// where the reticle is (red-gold for a head, white for a body), and a short tick sounds when
// sound effects are on. Lives on the player; the zones call Show.

#include <cstdint>

#include "platform/Platform.h"
#include "platform/audio/Audio.h"

namespace rl {
class NameRegistry;
}

class HitMarker : public rl::Component {
 public:
  enum class Zone { Body, Head };

  // Scene values
  rl::AudioClip headtick, bodytick;  // played on this object's own audio source when "FX" is 1

  static inline rl::Ref<HitMarker> Instance;  // the player's

  void Awake() override;

  // A zone was struck. A shot whose ray strikes a head and a body in one frame shows the head:
  // a body's mark never replaces a head's of the same frame, nor sounds a second tick.
  static void Show(Zone zone);

  // Console names: the marks shown so far and the last one's zone
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void Mark(Zone zone);
  std::int64_t shownFrame_ = -1;
  Zone shownZone_ = Zone::Body;
};
