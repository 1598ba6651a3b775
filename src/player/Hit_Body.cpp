#include "player/Hit_Body.h"

#include "platform/console/Names.h"
#include "player/HitMarker.h"

using namespace rl;

void Hit_Body::Start() {
  bodyshoot = false;
  bodyname.clear();
  name.clear();
}

void Hit_Body::OnHit(const RaycastHit& hit, AS_Bullet&) {
  const Collider* collider = hit.collider.get();
  name = collider ? collider->gameObject().name : std::string();
  bodyshoot = true;
  bodyname = name;
  AddAudio(hit.point);
  HitMarker::Show(HitMarker::Zone::Body);
}

void Hit_Body::RegisterNames(NameRegistry& names) {
  names.AddStatic("Hit_Body.name", &name);
  names.AddField("Hit_Body.bodyshoot", &Hit_Body::bodyshoot);
  names.AddField("Hit_Body.bodyname", &Hit_Body::bodyname);
}
