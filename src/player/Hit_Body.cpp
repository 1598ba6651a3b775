#include "player/Hit_Body.h"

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
}
