/*
 * Counts down a body's hit points and swaps it for a ragdoll when they reach 0 or less.
 * ApplyDamage stores the hit's impulse and Dead stores the camera; CopyTransformsRecurse reads
 * both, so they must be set before the copy starts. The copy also reads the living body, which is
 * why that is destroyed last.
 */
#include "player/Status.h"

#include "hunt/GUI_Score.h"
#include "platform/console/Names.h"
#include "platform/physics/Physics.h"
#include "player/AS_ActionCamera.h"

using namespace rl;

void Status::ApplyDamage(int damage, Vector3 velosity) {
  ApplyDamage(damage, velosity, Random::Range(0, static_cast<int>(deadbody.size())));
}

void Status::ApplyDamage(int damage, Vector3 velosity, int deadIndex) {
  velositydamage = velosity;
  hp -= damage;
  if (hp <= 0) Dead(deadIndex);
}

void Status::Dead(int index) {
  // With an index out of range or an empty entry nothing happens: the body stays in the scene and
  // the score is unchanged.
  if (index < 0 || index >= static_cast<int>(deadbody.size()) || !deadbody[static_cast<std::size_t>(index)]) return;
  // 1. The ragdoll, where the body is.
  GameObject* ragdoll = Instantiate(*deadbody[static_cast<std::size_t>(index)]);
  ragdoll->transform().SetPosition(transform().position());
  ragdoll->transform().SetRotation(transform().rotation());
  ragdoll->SetActive(true);
  // 2. The kill camera watches it.
  actioncam = AS_ActionCamera::Find();
  if (AS_ActionCamera* camera = actioncam.get()) camera->ObjectTarget = ragdoll;
  // 3. It takes over the body's pose and motion.
  CopyTransformsRecurse(transform(), ragdoll->transform());
  // 4, 5.
  GUI_Score::score += 1;
  Destroy(ragdoll, 5);
  Destroy(&gameObject());
}

// Walks the ragdoll's children and looks up each one's counterpart by name; a child without a
// match is skipped together with everything below it.
void Status::CopyTransformsRecurse(Transform& src, Transform& dst) {
  dst.SetPosition(src.position());
  dst.SetRotation(src.rotation());
  Rigidbody* from = src.gameObject().GetComponent<Rigidbody>();
  Rigidbody* to = dst.gameObject().GetComponent<Rigidbody>();
  if (from && to) to->SetVelocity(from->velocity());
  const bool isRoot = dst.gameObject().name == deadbodyRootName;
  AS_ActionCamera* camera = actioncam.get();
  if (camera && isRoot && camera->ObjectTargetRoot.get() == &gameObject()) camera->ObjectTarget = &dst.gameObject();
  // The impulse comes after SetVelocity above, which would otherwise overwrite its effect, and
  // goes to the root bone alone.
  if (isRoot && to) to->AddForce(velositydamage, ForceMode::Impulse);
  for (Transform* child : dst.children())
    if (Transform* match = src.Find(child->gameObject().name)) CopyTransformsRecurse(*match, *child);
}

void Status::PlayGame() { SceneManager::LoadScene("Game"); }

void Status::RegisterNames(NameRegistry& names) {
  names.AddField("Status.hp", &Status::hp);
}
