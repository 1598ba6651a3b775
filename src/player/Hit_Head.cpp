#include "player/Hit_Head.h"

#include "platform/console/Names.h"
#include "player/HitMarker.h"

using namespace rl;

void Hit_Head::Start() { headshoot = false; }

void Hit_Head::OnHit(const RaycastHit& hit, AS_Bullet&) {
  headshoot = true;
  if (Collider* collider = hit.collider.get()) headname = collider->gameObject().name;
  AddAudio(hit.point);
  HitMarker::Show(HitMarker::Zone::Head);
}

void Hit_Head::RegisterNames(NameRegistry& names) {
  names.AddField("Hit_Head.headshoot", &Hit_Head::headshoot);
  names.AddField("Hit_Head.headname", &Hit_Head::headname);
}
