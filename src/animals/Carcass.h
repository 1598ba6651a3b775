#pragma once
// How an animal dies, written once for every kind: the test of whether the last hit named it,
// the death sound, lying down as a carcass, the count, and the stags' head-or-body kill with its
// floating reward label. A missing body, zone or label template is skipped: nothing crashes.

#include <string>
#include <string_view>

#include "animals/Movement.h"
#include "platform/Platform.h"

class Hit_Body;
class Hit_Head;

namespace animals {

// ---- Dying ----

// The last body hit named this animal. An animal without a name (no body) is never named: the
// shared name is empty until the first body hit.
bool NamedByHit(const std::string& identity);
// A sound of the animal (its death, a growl, a howl) as a one-shot on its own audio source,
// when "FX" reads 1.
void PlayAnimalSound(rl::Component& self, const rl::AudioClip& sound);
// The death sound, played so.
void PlayDeathSound(rl::Component& self, const rl::AudioClip& sound);
// Tags the animal's own object "deadbody" and plays `clip` on its body; with `colliderOff`
// the body's collider goes too, so later shots pass through the carcass.
void LayDown(rl::Component& self, rl::GameObject* body, std::string_view clip, bool colliderOff);
// The death of an animal that counts in `killedanimals`: the sound, lying down with the collider
// off, `alive` cleared, one more kill, `death` set.
void DieCounted(rl::Component& self, rl::GameObject* body, std::string_view clip, const rl::AudioClip& sound, bool& alive,
                bool& death);
// The death test of an animal that counts in `killedanimals`: not yet dead, named by the last
// body hit and alive, it dies as DieCounted tells. True when it died in this call.
bool DiesIfNamed(rl::Component& self, rl::GameObject* body, const std::string& identity, std::string_view clip,
                 const rl::AudioClip& sound, bool& alive, bool& death);

// ---- Stags ----

// The zone components on a stag's head and body zone objects, or null (no object or no zone).
const Hit_Head* HeadZoneOf(const rl::GameObject* zone);
const Hit_Body* BodyZoneOf(const rl::GameObject* zone);

// A stag's zone objects and what it shows when they kill it.
struct StagKill {
  const rl::GameObject* head = nullptr;   // the object of the stag's head zone (may be missing)
  const rl::GameObject* body = nullptr;   // the object of its body zone (may be missing)
  const rl::GameObject* label = nullptr;  // template of the floating reward label (may be missing)
  std::string_view headText;              // the label's text for a head shot
  std::string_view bodyText;              // for a body shot
};
// Copies the zones' flags into `headshoot` and `bodyshoot`; a missing zone leaves its copy.
void CopyStagFlags(const StagKill& kill, bool& headshoot, bool& bodyshoot);
// The stags' death test: a head hit under the stag's name kills it as a head shot; only without a
// head hit is a body hit under its name a body shot. The stag shows its label, plays its death
// sound and lies down keeping its collider. True when the stag died in this frame.
bool StagDeathTest(rl::Component& self, rl::GameObject* body, const StagKill& kill, bool headshoot, bool bodyshoot,
                   const std::string& transformname, const rl::AudioClip& deathsound, bool& animstate, bool& death);

}  // namespace animals
