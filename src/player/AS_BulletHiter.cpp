/*
 * Gives a hit zone its root and spawns the sound of a hit; the bullet calls OnHit, which does
 * nothing in this base class.
 */
#include "player/AS_BulletHiter.h"

#include "player/AS_SoundOnHit.h"

using namespace rl;

AS_BulletHiter::AS_BulletHiter(const AS_BulletHiter& other)
    : Component(other), ParticleHit(other.ParticleHit), RootObject(other.RootObject), Sounds(other.Sounds) {}

void AS_BulletHiter::Awake() {
  if (!RootObject) RootObject = &gameObject();
}

void AS_BulletHiter::OnHit(const RaycastHit&, AS_Bullet&) {}

// Sounds must be assigned before EndBuild, because the new object's Start plays nothing when the
// list is empty.
void AS_BulletHiter::AddAudio(Vector3 point) {
  World& world = gameObject().world();
  world.BeginBuild();  // the sound is fully set up before it wakes
  GameObject* sound = world.CreateObject("SoundHit");
  sound->transform().localPosition = point;
  sound->transform().localRotation = Quaternion(1, 0, 0, 0);
  AudioSource* source = sound->AddComponent<AudioSource>();
  auto* player = sound->AddComponent<AS_SoundOnHit>();
  player->audiosource = source;
  player->Sounds = Sounds;
  world.EndBuild();
  Destroy(sound, 3);
}
