/*
 * Turns a hit into a carcass along two routes. Counted animals compare their identity with the
 * shared Hit_Body::name, and a match plays the sound, lays the body down and adds to
 * killedanimals. Stags go by the flags and struck names of their own zone objects, show a label
 * and add to headshoots or bodyshoots instead. Both routes write the caller's alive and death
 * flags by reference, so the state stays with the animal and it dies only once.
 */
#include "animals/Carcass.h"

#include "hunt/DragonCounter.h"
#include "platform/gui/WorldLabel.h"
#include "platform/physics/Physics.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "progress/Keys.h"

using namespace rl;

namespace animals {

// ---- Dying ----

bool NamedByHit(const std::string& identity) { return !identity.empty() && identity == Hit_Body::name; }

void PlayAnimalSound(Component& self, const AudioClip& sound) {
  if (Prefs::GetInt(keys::FX) != 1) return;
  if (AudioSource* source = self.GetComponent<AudioSource>()) source->PlayOneShot(sound);
}

void PlayDeathSound(Component& self, const AudioClip& sound) { PlayAnimalSound(self, sound); }

void LayDown(Component& self, GameObject* body, std::string_view clip, bool colliderOff) {
  // The tag goes on the component's own object, while the clip and collider belong to the body,
  // which may be another object.
  self.gameObject().SetTag("deadbody");
  PlayOn(body, clip);
  if (!colliderOff || !body) return;
  if (Collider* collider = body->GetComponent<Collider>()) collider->SetEnabled(false);
}

// Tests nothing itself: each call adds a kill, so the caller must first make sure the animal is
// still alive.
void DieCounted(Component& self, GameObject* body, std::string_view clip, const AudioClip& sound, bool& alive, bool& death) {
  PlayDeathSound(self, sound);
  LayDown(self, body, clip, true);
  alive = false;
  DragonCounter::killedanimals += 1;
  death = true;
}

bool DiesIfNamed(Component& self, GameObject* body, const std::string& identity, std::string_view clip, const AudioClip& sound,
                 bool& alive, bool& death) {
  // The shared name is not cleared here and can match again next frame; the two flags keep one hit
  // from counting twice.
  if (death || !NamedByHit(identity) || !alive) return false;
  DieCounted(self, body, clip, sound, alive, death);
  return true;
}

// ---- Stags ----

const Hit_Head* HeadZoneOf(const GameObject* zone) { return zone ? zone->GetComponent<Hit_Head>() : nullptr; }

const Hit_Body* BodyZoneOf(const GameObject* zone) { return zone ? zone->GetComponent<Hit_Body>() : nullptr; }

void CopyStagFlags(const StagKill& kill, bool& headshoot, bool& bodyshoot) {
  if (const Hit_Head* head = HeadZoneOf(kill.head)) headshoot = head->headshoot;
  if (const Hit_Body* body = BodyZoneOf(kill.body)) bodyshoot = body->bodyshoot;
}

namespace {

// The reward floats above the stag for the rest of the hunt: the copy is never removed. It is
// made beside its template, so a template carried above the stag shows the reward there.
void ShowLabel(const GameObject* label, std::string_view text) {
  if (!label) return;
  GameObject* copy = label->world().Instantiate(*label, label->transform().parent());
  // The template may be kept inactive and hidden; only its copy is switched on.
  copy->SetActive(true);
  if (WorldLabel* shown = copy->GetComponentInChildren<WorldLabel>()) shown->text = std::string(text);
}

}  // namespace

bool StagDeathTest(Component& self, GameObject* body, const StagKill& kill, bool headshoot, bool bodyshoot,
                   const std::string& transformname, const AudioClip& deathsound, bool& animstate, bool& death) {
  // A head hit under another name blocks the body test: the stag cannot die by a body hit after it.
  const bool head = headshoot;
  if (!head && !bodyshoot) return false;
  const Hit_Head* headZone = HeadZoneOf(kill.head);
  const Hit_Body* bodyZone = BodyZoneOf(kill.body);
  // With the head flag set but no head zone this is null, and the body zone is not tried.
  const std::string* struck = head ? (headZone ? &headZone->headname : nullptr) : (bodyZone ? &bodyZone->bodyname : nullptr);
  if (!struck || transformname.empty() || *struck != transformname) return false;
  Log(head ? "head shoot" : "body shoot");
  // The zone flags may still be raised after the kill, so this stops a second label and count.
  if (!animstate) return false;
  ShowLabel(kill.label, head ? kill.headText : kill.bodyText);
  PlayDeathSound(self, deathsound);
  LayDown(self, body, "death", false);
  animstate = false;
  (head ? DragonCounter::headshoots : DragonCounter::bodyshoots) += 1;
  death = true;
  return true;
}

}  // namespace animals
