#include "player/Hit_Head.h"

using namespace rl;

void Hit_Head::Start() { headshoot = false; }

void Hit_Head::OnHit(const RaycastHit& hit, AS_Bullet&) {
  headshoot = true;
  if (Collider* collider = hit.collider.get()) headname = collider->gameObject().name;
  AddAudio(hit.point);
}
