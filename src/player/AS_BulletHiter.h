#pragma once
// A hit zone on a collider's object: the bullet reports every strike on it here, and the kill
// camera aims at the point the bullet last struck or detected. The kinds (Hit_Head, Hit_Body,
// Hit_Normal) record the hit for the animals and play a hit sound.

#include <vector>

#include "platform/Platform.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"

class AS_Bullet;

class AS_BulletHiter : public rl::Component {
 public:
  // Scene values
  rl::Ref<rl::GameObject> ParticleHit;  // the zone's impact effect template (optional)
  rl::Ref<rl::GameObject> RootObject;   // the target this zone belongs to; own object if unset
  std::vector<rl::AudioClip> Sounds;    // hit sounds, one picked per hit (optional)

  // Written by the bullet
  rl::Vector3 PositionFocusOffset{0, 0, 0};  // struck or detected point minus this object's position

  // Copies take the scene values, never what the bullet wrote
  AS_BulletHiter() = default;
  AS_BulletHiter(const AS_BulletHiter& other);

  // Lifecycle
  void Awake() override;  // a zone without a root is its own root
  void RemapReferences(const rl::CopyMap& copies) override { copies.Remap(RootObject); }  // a copied animal's zones name the copy

  // Hits
  virtual void OnHit(const rl::RaycastHit& hit, AS_Bullet& bullet);  // the bullet struck this zone
  void AddAudio(rl::Vector3 point);  // a hit-sound object at `point`, removed after 3 s
};
