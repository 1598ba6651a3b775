#pragma once
// The hit mark: when a shot strikes a head or a body zone, an X flashes at the screen's centre,
// where the reticle is (red-gold for a head, white for a body), and a short tick sounds when
// sound effects are on. Lives on the player; the zones call Show.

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
  void LateUpdate() override;  // the frame's mark, once its shots have all struck

  // A zone was struck. A shot whose ray strikes a head and a body in one frame (in whichever
  // order) shows one mark, the head's, with one tick.
  static void Show(Zone zone);

  // Console names: the marks shown so far and the last one's zone
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool struck_ = false;       // a zone was struck in this frame
  Zone strongest_ = Zone::Body;  // the head when any head was
};
