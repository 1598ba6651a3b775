#pragma once
// The look controller of the player: turns the drag into yaw and pitch of the player object,
// adds scope sway, recoil kick and camera bob, and offers the operations the rifle uses to
// shape the view.

#include "platform/Platform.h"
#include "platform/render/Rendering.h"
#include "player/CharacterMotor.h"

namespace rl {
class NameRegistry;
}

class FPSController : public rl::Component {
 public:
  static inline rl::Ref<FPSController> Instance;  // the live look controller (set on waking)

  // Scene references
  rl::Ref<CharacterMotor> motor;    // looked up on start
  rl::Ref<rl::Camera> FPSCamera;    // the eye camera that bobs and rolls; else the first child camera
  rl::Ref<rl::Camera> GunView;      // the camera that draws the rifle model

  // Look input and speed (degrees)
  rl::Vector2 mouseDirection{0, 0};  // this frame's drag, GUI pixels
  float sensitivityXMult = 1, sensitivityYMult = 1;  // written every frame by the active rifle
  float sensitivityX = 15, sensitivityY = 15;        // base look speed: a reference unit of drag turns
                                                     // sensitivity / 60 degrees
  float minimumX = -360, maximumX = 360;             // yaw limits
  float minimumY = -60, maximumY = 60;               // pitch limits

  // Scope sway
  float noiseX = 0.1f, noiseY = 0.1f;  // sway strength
  bool Noise = false;                  // sway on; the rifle switches it on while zoomed
  float noisedeltaX = 0, noisedeltaY = 0;
  float breathHolderValtarget = 1, breathHolderVal = 1;  // sway gain target and current gain

  // Look state
  float rotationX = 0, rotationY = 0;          // yaw and pitch of this frame
  float rotationXtemp = 0, rotationYtemp = 0;  // carried from the last frame
  rl::Quaternion originalRotation{1, 0, 0, 0}; // the local rotation at start; the look goes on top
  float stunY = 0;                             // recoil kick, degrees of extra pitch; decays
  rl::Vector3 direction{0, 0, 0};              // last move input given to Move
  rl::Vector3 rotationDif{0, 0, 0};            // change of the world Euler angles over the last frame
  rl::Vector3 lastRotation{0, 0, 0};           // world Euler angles at the end of the last frame

  // Camera bob and roll
  rl::Vector3 localCameraPositionTemp{0, 0, 0};          // eye camera's local position at start
  rl::Quaternion localCameraRotationTemp{1, 0, 0, 0};    // eye camera's local rotation at start
  rl::Vector3 localCameraRotationOffset{0, 0, 0};        // roll kick, Euler degrees; decays to zero

  // Lifecycle
  void Awake() override;
  void Start() override;
  void Update() override;       // the look
  void FixedUpdate() override;  // camera bob and roll

  // Operations
  void Aim(rl::Vector2 drag);                 // sets mouseDirection
  void Holdbreath(float value);               // sway gain target: 0 steadies the scope, 1 is normal
  void Stun(float value);                     // an upward kick in degrees that then decays
  void CameraForceRotation(rl::Vector3 axis); // sets the camera roll kick
  void HideGun(bool visible);                 // shows or hides the rifle model's camera
  void Boost(float mult);                     // the motor's speed boost
  void Jump(bool jump);                       // the motor's jump input
  void Move(rl::Vector3 directionVector);     // local move input, turned into the world for the motor
  // The next frame's look turns so that the eye camera's forward axis points at `point`: the
  // rifle's kick is taken out (no recoil pitch, no camera roll kick), and the carried yaw and pitch
  // allow for the scope's sway and for where the eye rides on the turning body (its clamps apply).
  // The console's `aim`; the finger's drag of that frame is dropped.
  void AimAt(rl::Vector3 point);

  // Degrees a GUI pixel of drag turns the look this frame (x yaw, y pitch), with the rifle's
  // multipliers, the player's look speed and the screen's size in it; the automated hunter plans
  // its drags with it.
  rl::Vector2 DegreesPerDragPixel() const;

  // Console names: the carried yaw and pitch of the live look, and FPSController.aimError, the
  // angle in degrees between the eye's forward axis and the line from the eye to the last point
  // aimed at ("none" before any aim)
  static void RegisterNames(rl::NameRegistry& names);

 private:
  void TurnToward(rl::Vector3 point);  // sets this frame's carried yaw and pitch for AimAt
  bool aimPending_ = false;            // AimAt waits for the next look
  bool aimed_ = false;                 // aimPoint_ holds the last point aimed at
  rl::Vector3 aimPoint_{0, 0, 0};
};
