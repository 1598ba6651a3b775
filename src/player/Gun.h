#pragma once
// One rifle of the player's rig: fire-rate gate, recoil kick, bullet launch, bolt cycle with
// case ejection, magazine reload, zoom ladder, scope overlay and crosshair, weapon bob and
// sway, and the rifle's sounds. Its object also carries an AudioSource and an Animation.

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/anim/Animation.h"
#include "platform/render/Rendering.h"

namespace rl {
class NameRegistry;
}

class FPSController;

class Gun : public rl::Component {
 public:
  // The firing cycle (gunState)
  enum State : int { Ready = 0, Cooldown = 1, Bolting = 2, ReloadStart = 3, Reloading = 4 };

  // Layout of the scope overlay
  float originalWidth = 1024, originalHeight = 768;  // reference canvas
  rl::Vector3 scale{1, 1, 1};                        // reference canvas to screen, this pass

  // Templates and places
  bool Active = true;                    // the equipped rifle
  rl::Ref<rl::GameObject> Bullets;       // bullet template, kept inactive in the scene
  float LifeTimeBullet = 5;              // seconds before a launched bullet is removed at the latest
  rl::Ref<rl::GameObject> Shell;         // ejected case template (ShellDrop and a Rigidbody)
  rl::Ref<rl::GameObject> ShellSpawn;    // where cases appear
  rl::Ref<rl::GameObject> NormalCamera;  // the eye camera's object: aim and field of view

  // Handling
  float FireRate = 0.2f;       // minimum seconds between two shots
  float KickPower = 10;        // degrees of upward kick per shot
  std::vector<float> ZoomFOVLists;  // fields of view of the zoom ladder, degrees
  int IndexZoom = 2;           // current ladder step; 2 on activation
  float CooldownTime = 0.8f;   // seconds after a shot before a bolt-action rifle is ready
  float BoltTime = 0.35f;      // fraction of the bolt clip at which the case flies out
  float MouseSensitive = 1;        // look multiplier while not zoomed
  float MouseSensitiveZoom = 0.5f; // look multiplier while zoomed; recomputed from the ladder
  bool HideGunWhileZooming = true; // hide the rifle model while zoomed

  // Looks and sounds
  rl::Texture CrosshairImg;             // crosshair while not zoomed
  rl::Vector2 CrosshairSize{64, 64};    // its size on screen, pixels
  rl::Texture CrosshairZoom;            // full-screen scope overlay while zoomed
  rl::AudioClip SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;

  // Ammunition
  bool Zooming = false;
  bool SemiAuto = false;       // no bolt cycle; a case flies out at every shot
  bool InfinityAmmo = true;    // reloads do not use AmmoPack
  int BulletNum = 1;           // bullets per shot
  int Clip = 30;               // rounds left in the magazine
  int ClipSize = 30;
  int AmmoIn = 1;              // rounds ready without another bolt cycle
  int AmmoPack = 90;           // spare rounds

  // Cycle state
  bool boltout = false;        // this bolt cycle's case has flown out
  float timefire = 0;          // game time of the last shot
  int gunState = Ready;
  float fovTemp = 60;          // the eye camera's field of view at start (the unzoomed view)
  float cooldowntime = 0;      // game time the last cooldown began
  rl::Quaternion rotationTemp{1, 0, 0, 0};  // rest pose (local), taken on waking
  rl::Vector3 positionTemp{0, 0, 0};

  // Clip names
  std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";

  rl::Ref<FPSController> FPSmotor;  // the look controller above the rifle

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;  // weapon bob and sway
  void OnGUI() override;        // scope overlay and crosshair

  // Operations
  void SetActive(bool active);  // equips or puts away; the rifle rises from 1 unit below
  void Shoot();                 // fires when the gate allows
  void Zoom();                  // toggles Zooming
  void ZoomDelta(int plus);     // steps the zoom ladder up (plus ≥ 1) or down
  void Reload();                // from Ready, starts a reload

  // The scope's magnification at field of view `fov` against the unzoomed `unzoomedFov`
  // (degrees): tan(unzoomedFov / 2) / tan(fov / 2).
  static float ScopePower(float unzoomedFov, float fov);
  // The magnification the view is set to: the ladder's step while zoomed, 1 otherwise.
  float CurrentPower() const;
  // A power as the HUD and the shop show it: one decimal and a times sign ("8.3×").
  static std::string PowerText(float power);

  // Rounds one bolt cycle makes ready for a rifle number (assets/rifles.json); 0 leaves AmmoIn as it is.
  static int RoundsPerBolt(int rifleNumber);

  // Console names: the gun handler's current rifle ("none" while there is none)
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void StepCycle(rl::Animation& animation);
  void LaunchBullets();
  void EjectShell();
  void PlaySound(const rl::AudioClip& clip);
  void RememberRestPose();
  rl::Camera* EyeCamera() const;

  rl::Ref<rl::AudioSource> audio_;
  bool restTaken_ = false;
};
