#include "animals/Birds.h"

#include "animals/Movement.h"
#include "hunt/GUI_Controller.h"
#include "platform/anim/Animation.h"
#include "platform/render/Rendering.h"

using namespace rl;

namespace animals {

// ---- Fall ----

template <class Base>
Routine FallingBird<Base>::waitforfall() {
  co_await Wait(0.0f);
  fallen = true;
}

template <class Base>
void FallingBird<Base>::Fall(GameObject* body, std::string_view landingClip) {
  if (!body) return;
  const Vector3 from = body->transform().position();
  // The ray starts inside the bird's own collider: it must pass through it to find the ground.
  const bool found = myobject ? Physics::RaycastDown(from, *myobject, hit) : Physics::RaycastDown(from, hit);
  if (found) heightAboveGround = hit.distance;

  // A bird that drops through the ground within one physics step is below anything the ray can
  // meet and keeps its last height for good; one counted at landing would never count. At or
  // below the terrain is on the ground as well.
  if (heightAboveGround < kGroundedHeight || OnOrBelowTerrain(*body)) {
    MakeKinematic();
    grounded = true;
  } else if (!grounded) {
    PlayOn(body, "falling");
    if (!falltogroundplayed) {
      falltogroudname = falltogroud;
      // Asked of the component's own player, not the body's: only when the two are one does
      // the bird ever leave the sky.
      const Animation* own = this->template GetComponent<Animation>();
      if (own && own->IsPlaying(falltogroudname) && myobject) {
        Rigidbody* rigidbody = myobject->GetComponent<Rigidbody>();
        if (!rigidbody) rigidbody = myobject->AddComponent<Rigidbody>();
        rigidbody->SetMass(kFallingMass);
        falltogroundplayed = true;
        PlayOn(body, "falling");
      }
    }
    return;  // gravity on the body does the falling
  }

  MakeKinematic();
  if (!fallen) {
    PlayOn(body, landingClip);
    Landed();
    this->StartRoutine(waitforfall());
  }
}

template <class Base>
bool FallingBird<Base>::OnOrBelowTerrain(const GameObject& body) const {
  const Terrain* terrain = Terrain::activeTerrain();
  if (!terrain) return false;
  const Vector3 at = body.transform().position();
  return at.y <= terrain->SampleHeight(at);
}

template <class Base>
void FallingBird<Base>::MakeKinematic() {
  // Hit close to the ground, a bird lands before it was ever given a body: nothing to switch.
  if (!myobject) return;
  if (Rigidbody* rigidbody = myobject->GetComponent<Rigidbody>()) rigidbody->SetKinematic(true);
}

template class FallingBird<Component>;
template class FallingBird<RandomWalker>;

}  // namespace animals
