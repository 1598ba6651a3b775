#include "player/HitMarker.h"

#include "platform/console/Names.h"
#include "platform/render/Effects.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

using namespace rl;

namespace {

// A head shot is the prize: warm red-gold and a little larger; a body hit is plain white.
MarkLook LookOf(HitMarker::Zone zone) {
  const bool head = zone == HitMarker::Zone::Head;
  MarkLook look;
  look.name = head ? "head" : "body";
  look.colour = head ? Color{1.0f, 0.44f, 0.12f, 1} : Color{1, 1, 1, 0.95f};
  look.edge = head ? Color{0.25f, 0.05f, 0.0f, 0.7f} : Color{0, 0, 0, 0.55f};
  // Sizes in points of a 768-high screen.
  look.arm = head ? 27.0f : 22.0f;
  look.gap = head ? 8.0f : 7.0f;
  look.thickness = head ? 4.2f : 3.4f;
  return look;
}

}  // namespace

void HitMarker::Awake() { Instance = this; }

void HitMarker::Show(Zone zone) {
  HitMarker* marker = Instance.get();
  if (!marker || !marker->isActiveAndEnabled()) return;
  if (!marker->struck_ || zone == Zone::Head) marker->strongest_ = zone;
  marker->struck_ = true;
}

void HitMarker::LateUpdate() {
  if (!struck_) return;
  struck_ = false;
  Effects().Mark(LookOf(strongest_));
  if (Prefs::GetInt(keys::FX) != 1) return;
  if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(strongest_ == Zone::Head ? headtick : bodytick);
}

void HitMarker::RegisterNames(NameRegistry& names) {
  names.Add("effects.hitMarkers", [] { return FormatValue(Effects().marks()); });
  names.Add("effects.lastHitMarker", [] { return Effects().lastMark(); });
  names.Add("effects.hitMarkerShown", [] { return FormatValue(Effects().markOpacity() > 0); });
}
