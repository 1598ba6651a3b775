/*
 * Plays the hit sound at the struck point even when body is unset, then passes damage and push to
 * body.
 */
#include "player/DamageZone.h"

#include "player/AS_Bullet.h"
#include "player/Status.h"

using namespace rl;

void DamageZone::OnHit(const RaycastHit& hit, AS_Bullet& bullet) {
  AddAudio(hit.point);
  if (Status* target = body.get()) target->ApplyDamage(damage, bullet.transform().forward() * push);
}

void DamageZone::RemapReferences(const CopyMap& copies) {
  AS_BulletHiter::RemapReferences(copies);
  copies.Remap(body);
}
