#include "animals/StalkingAnimal.h"

#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/PlayerHealth.h"
#include "platform/gui/WorldLabel.h"
#include "platform/physics/Collider.h"
#include "player/FPSInputController.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "progress/Keys.h"

using namespace rl;

namespace animals {

// ---- StalkingAnimal ----

void StalkingAnimal::RemapReferences(const CopyMap& copies) {
  BeatWalker::RemapReferences(copies);
  copies.Remap(player);
}

void StalkingAnimal::Create() {
  bulletfire = false;
  death = false;
  animstate = true;
  GameObject* body = myTransform.get();
  transformname = body ? body->name : std::string();
}

bool StalkingAnimal::GameOver() {
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  return conductor && conductor->gameover;
}

bool StalkingAnimal::PlayerHasFired() { return FPSInputController::firestatus; }

bool StalkingAnimal::BodyHitNamesMe() const { return !transformname.empty() && transformname == Hit_Body::name; }

void StalkingAnimal::Die(std::string_view clip, bool colliderOff) {
  if (Prefs::GetInt(keys::FX) == 1 && !deathsound.empty())
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(deathsound);
  gameObject().SetTag("deadbody");
  Play(clip);
  if (colliderOff)
    if (GameObject* body = myTransform.get())
      if (Collider* collider = body->GetComponent<Collider>()) collider->SetEnabled(false);
  animstate = false;
}

float StalkingAnimal::RunStage(const GameObject* goal, float runFrom) {
  const GameObject* body = myTransform.get();
  if (!goal || !body) return -1;
  const Vector3 at = goal->transform().position();
  distance = glm::length(at - body->transform().position());
  const float measured = distance;
  if (measured >= runFrom) {
    Play("run");
    Steer(at, runSpeed);
  }
  return measured;
}

void StalkingAnimal::Bite(float amount) {
  if (PlayerHealth::playerhealth >= 0) PlayerHealth::playerhealth -= amount;
}

float StalkingAnimal::PlayerDistance() const {
  const GameObject* target = player.get();
  return target ? glm::length(target->transform().position() - transform().position()) : -1;
}

// ---- StagAnimal ----

void StagAnimal::RemapReferences(const CopyMap& copies) {
  StalkingAnimal::RemapReferences(copies);
  copies.Remap(runpoint1);
  copies.Remap(runpoint2);
  copies.Remap(runpoint3);
  copies.Remap(headhit);
  copies.Remap(bodyhit);
  copies.Remap(labelobject);
}

void StagAnimal::CreateStag() {
  Create();
  runnumber = 1;
  runmode = false;
}

void StagAnimal::CopyZoneFlags() {
  if (GameObject* zone = headhit.get())
    if (const Hit_Head* head = zone->GetComponent<Hit_Head>()) headshoot = head->headshoot;
  if (GameObject* zone = bodyhit.get())
    if (const Hit_Body* body = zone->GetComponent<Hit_Body>()) bodyshoot = body->bodyshoot;
}

bool StagAnimal::StagDeathTest(const Labels& labels) {
  if (death) return true;
  if (headshoot) {
    const GameObject* zone = headhit.get();
    const Hit_Head* head = zone ? zone->GetComponent<Hit_Head>() : nullptr;
    if (!head || transformname.empty() || transformname != head->headname) return false;
    Log("head shoot");
    if (!animstate) return false;
    ShowLabel(labels.head);
    Die("death", false);
    ++DragonCounter::headshoots;
    death = true;
    return true;
  }
  if (bodyshoot) {
    const GameObject* zone = bodyhit.get();
    const Hit_Body* body = zone ? zone->GetComponent<Hit_Body>() : nullptr;
    if (!body || transformname.empty() || transformname != body->bodyname) return false;
    Log("body shoot");
    if (!animstate) return false;
    ShowLabel(labels.body);
    Die("death", false);
    ++DragonCounter::bodyshoots;
    death = true;
    return true;
  }
  return false;
}

void StagAnimal::ShowLabel(std::string_view text) {
  const GameObject* label = labelobject.get();
  if (!label) return;
  // Beside its template, so a template carried above the stag shows the reward there.
  GameObject* copy = World::Current().Instantiate(*label, label->transform().parent());
  copy->SetActive(true);
  if (WorldLabel* shown = copy->GetComponentInChildren<WorldLabel>()) shown->text = std::string(text);
}

void StagAnimal::Flight() {
  if (runnumber == 1 && RunStage(runpoint1.get()) >= 0 && distance < kArrivalDistance) runnumber = 2;
  if (runnumber == 2 && RunStage(runpoint2.get()) >= 0 && distance < kArrivalDistance) runnumber = 3;
  if (runnumber == 3) {
    const float measured = RunStage(runpoint3.get());
    if (measured >= 0 && measured < kArrivalDistance) Play("idle2");
  }
}

}  // namespace animals
