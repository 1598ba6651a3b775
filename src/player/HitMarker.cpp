#include "player/HitMarker.h"

#include "platform/console/Names.h"
#include "platform/render/Effects.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

// A head shot is the prize: warm red-gold and a little larger; a body hit is plain white.
MarkLook HeadMark() {
  MarkLook look;
  look.name = "head";
  look.colour = {1.0f, 0.36f, 0.16f, 1};
  look.edge = {0.25f, 0.05f, 0.0f, 0.7f};
  look.arm = 19;
  look.gap = 6;
  look.thickness = 3;
  return look;
}

MarkLook BodyMark() {
  MarkLook look;
  look.name = "body";
  look.colour = {1, 1, 1, 0.95f};
  look.edge = {0, 0, 0, 0.55f};
  look.arm = 15;
  look.gap = 5.5f;
  look.thickness = 2.5f;
  return look;
}

}  // namespace

void HitMarker::Awake() { Instance = this; }

void HitMarker::Show(Zone zone) {
  if (HitMarker* marker = Instance.get(); marker && marker->isActiveAndEnabled()) marker->Mark(zone);
}

void HitMarker::Mark(Zone zone) {
  const std::int64_t frame = Time::frameCount();
  const bool sameShot = frame == shownFrame_;
  if (sameShot && (shownZone_ == Zone::Head || zone == shownZone_)) return;
  shownFrame_ = frame;
  shownZone_ = zone;
  Effects().Mark(zone == Zone::Head ? HeadMark() : BodyMark(), !sameShot);
  if (Prefs::GetInt(keys::FX) != 1) return;
  if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(zone == Zone::Head ? headtick : bodytick);
}

void HitMarker::RegisterNames(NameRegistry& names) {
  names.Add("effects.hitMarkers", [] { return FormatValue(Effects().marks()); });
  names.Add("effects.lastHitMarker", [] { return Effects().lastMark(); });
  names.Add("effects.hitMarkerShown", [] { return FormatValue(Effects().markOpacity() > 0); });
}
