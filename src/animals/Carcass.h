#pragma once
// What the walking, charging and idle animals share when the hunt stands still and when a hit
// kills them: the freeze test, the death sound, lying down, and the stags' head-or-body kill with
// its floating reward label.

#include <string>
#include <string_view>

#include "animals/Movement.h"
#include "platform/Platform.h"

class Hit_Body;
class Hit_Head;

namespace animals {

// Fades the body to `clip` over `seconds`; a body without an animation player: nothing.
void CrossFadeOn(rl::GameObject* body, std::string_view clip, float seconds);

// ---- Dying ----
// The last body hit named this animal. An animal without a name (no body) is never named: the
// shared name is empty until the first body hit.
bool NamedByHit(const std::string& identity);
// The death sound on the animal's own audio source, when "FX" reads 1.
void PlayDeathSound(rl::Component& self, const rl::AudioClip& sound);
// Tags the animal's own object "deadbody" and plays `clip` on its body; with `colliderOff`
// the body's collider goes too, so later shots pass through the carcass.
void LayDown(rl::Component& self, rl::GameObject* body, std::string_view clip, bool colliderOff);
// The death of an animal that counts in `killedanimals`: the sound, lying down with the collider
// off, `alive` cleared, one more kill, `death` set.
void DieCounted(rl::Component& self, rl::GameObject* body, std::string_view clip, const rl::AudioClip& sound, bool& alive,
                bool& death);

// ---- Stags ----
// A stag's copies of its zones' flags and what it shows and plays when they kill it.
struct StagKill {
  const Hit_Head* head = nullptr;   // the stag's head zone (may be missing)
  const Hit_Body* body = nullptr;   // its body zone (may be missing)
  rl::GameObject* label = nullptr;  // template of the floating reward label (may be missing)
  std::string_view headText;        // the label's text for a head shot
  std::string_view bodyText;        // for a body shot
};
// Copies the zones' flags into `headshoot` and `bodyshoot`; a missing zone leaves its copy.
void CopyStagFlags(const StagKill& kill, bool& headshoot, bool& bodyshoot);
// The stags' death test: a head hit under the stag's name kills it as a head shot; only without a
// head hit is a body hit under its name a body shot. True when the stag died in this frame.
bool StagDeathTest(rl::Component& self, rl::GameObject* body, const StagKill& kill, bool headshoot, bool bodyshoot,
                   const std::string& transformname, const rl::AudioClip& deathsound, bool& animstate, bool& death);

}  // namespace animals
