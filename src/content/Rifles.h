#pragma once
// The player's eight rifles, built from named parts: each a root object (Gun, Animation with the
// rifle clips, AudioSource) whose parts the clips pose. What each looks like and how it handles
// is the designer's, in assets/rifles.json (player/RifleBook.h): rifle 1 is a modest wooden
// bolt-action, rifle 7 the heaviest bolt-action and rifle 8 a black semi-automatic.

#include <vector>

#include "platform/Platform.h"
#include "player/Gun.h"
#include "player/RifleBook.h"

namespace content {

// ---- layers ----

inline constexpr int kRifleLayer = 8;  // drawn only by the gun-view camera

// ---- the bore ----

// The bore's line runs along +Z this far above the grip (the root's origin); the barrel leaves
// the receiver's front kBarrelStart ahead of the grip.
inline constexpr float kBoreHeight = 0.030f;
inline constexpr float kBarrelStart = 0.24f;
// How far ahead of the grip the muzzle is, along the bore: where the shot's flash leaves.
inline float MuzzleDistance(const RifleLooks& looks) { return kBarrelStart + looks.barrelLength; }

// ---- the shot's flash ----

// On a drawn rifle's root, beside its Gun: at each shot a bright star of flame at the muzzle for
// the shot's frame and the next two (on the rifle, so it stays at the muzzle as the rifle
// kicks), and a slow grey puff of smoke that stays in the air and drifts off with the wind. The case
// still flies out as the Gun throws it. A window's look only: headless rifles have none, so the
// effects the console counts stay those of the strikes.
class MuzzleFlash : public rl::Component {
 public:
  static constexpr int kFrames = 3;  // frames the flame shows: long enough to see, short enough to flash

  rl::Ref<rl::GameObject> body;   // the part the barrel is on (the shot's kick moves it)
  rl::Ref<rl::GameObject> flame;  // the star on the body at the muzzle, shown only after a shot
  rl::Vector3 muzzle{0, 0, 0};    // the muzzle's mouth in the body's space; the bore runs along +Z

  void Start() override;
  void LateUpdate() override;  // after the Gun's Update, which fires

  int shots() const { return shots_; }  // flashes since the rifle was built

 private:
  float lastShot_ = 0;  // the Gun's time of the last shot seen
  int shots_ = 0;
  int framesLeft_ = 0;  // of the flame
};

// Puts the flash on a built rifle (its root, with the Gun), at the muzzle its looks give: the
// barrel's mouth, or the brake's.
MuzzleFlash* AddMuzzleFlash(rl::GameObject& rifle, const RifleLooks& looks);

// ---- what a rifle needs from the rig ----

struct RifleWiring {
  rl::GameObject* eye = nullptr;         // the eye camera's object: aim and zoom
  rl::GameObject* bullet = nullptr;      // inactive bullet template
  rl::GameObject* shell = nullptr;       // inactive case template
  rl::GameObject* shellSpawn = nullptr;  // where cases appear
};

// ---- building ----

// Rifle number `number` (1 … 8) as "Rifle<number>" under `parent`: its parts alone, on the
// default layer, as the weapon shop shows it. The root's origin is the grip; the barrel points
// along +Z, the bolt handle sticks out on +X. nullptr when the rifles' file could not be read.
rl::GameObject* BuildRifleModel(rl::World& world, rl::Transform* parent, int number);

// The same rifle as the player holds it: its parts on kRifleLayer, with its Gun, clips and sound.
// nullptr when the rifles' file could not be read (start-up refuses to run then).
Gun* BuildRifle(rl::World& world, rl::Transform* parent, int number, const RifleWiring& wiring);

// All eight, in rifle-number order (entry 0 is rifle 1); none when the file could not be read.
std::vector<Gun*> BuildRifles(rl::World& world, rl::Transform* parent, const RifleWiring& wiring);

}  // namespace content
