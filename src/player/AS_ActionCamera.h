#pragma once
// The kill camera: one per scene. When a bullet is about to strike, or strikes, a target it
// takes over the screen for a moment, rides along with the bullet or cuts in front of the
// target, slows game time down and then hands the view back. The presets (ActionPreset.h)
// decide, per bullet, how it reacts; this component owns the takeover, the motion and the
// time scale.

#include <vector>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"

namespace rl {
class NameRegistry;
}

class AS_ActionPreset;

class AS_ActionCamera : public rl::Component {
 public:
  // Scene values
  std::vector<rl::Ref<AS_ActionPreset>> ActionPresets;  // the presets to choose from
  rl::Vector3 PositionFollowOffset{0, 0, 0};            // constant extra offset while following
  float TimeDuration = 2;         // game seconds a takeover lasts
  float SlowTimeDuration = 2;     // game seconds a slow-motion request lasts
  float FollowingMult = 10;       // rate at which the camera closes on its follow point
  float FollowingReduceMult = 20; // rate at which PositionOffset eases back
  int PresetIndex = -1;           // fixed preset to use; -1 picks one at random per bullet
  float TimeChangeSpeed = 10;     // rate of the time-scale easing

  // What the camera is doing
  rl::Ref<rl::GameObject> ObjectTarget;      // what the camera looks at
  rl::Ref<rl::GameObject> ObjectFollowing;   // what the camera rides along with (the bullet)
  rl::Ref<rl::GameObject> ObjectTargetRoot;  // root object of the target's hit zone
  rl::Ref<rl::GameObject> ObjectBullet;      // the bullet whose detected target is being shown
  rl::Vector3 PositionOffset{0, 0, 0};       // offset from the followed object; eases to (0, 0.1, 0)
  rl::Vector3 PositionLookAt{0, 0, 0};       // the point looked at
  bool InAction = false;   // the takeover is on
  bool Detected = false;   // a bullet detected a target
  bool HitTarget = false;  // a bullet struck a target

  // Time bookkeeping
  static float initialFixedTimeStep;  // physics step at time scale 1, read when the camera starts
  float timeTemp = 0;                 // game time at which the takeover began
  float slowtimeTemp = 0;             // game time at which the slow motion began
  float timeScaleTarget = 1;          // the time scale being eased toward

  // Cameras taken over
  std::vector<rl::Ref<rl::Camera>> cams;     // every camera of the scene at takeover
  std::vector<bool> cameraEnabledTemp;       // their enabled states at takeover
  std::vector<bool> audiolistenerEnabledTemp;  // those of their audio listeners
  bool cameraTemp = false;                   // the other cameras are currently taken over

  // Operations
  AS_ActionPreset* GetPresets();  // the preset for a new bullet, or null when there are none
  void setTarget();               // starts (or restarts) the takeover
  void ActionBullet(float actionduration);  // takeover lasting `actionduration`
  void Slowmotion(float timescale, float slowduration);  // holds `timescale` for `slowduration`
  void TimeSet(float scale);      // sets the time scale eased toward
  void CameraActive();            // saves and disables every camera of the scene (first time only)
  void CameraRestore();           // gives the scene's cameras back their saved states
  void ClearTarget();             // ends the takeover and forgets the target

  // The scene's kill camera, or null
  static AS_ActionCamera* Find();

  // Framing: the point of a target the camera looks at, the centre of its colliders' bounds
  // (a hit zone's object often stands at the animal's feet), or its position without colliders.
  static rl::Vector3 FramePoint(const rl::GameObject& target);

  // Lifecycle
  void Start() override;        // remembers the physics step at time scale 1
  void Update() override;       // time-scale easing, takeover and slow-motion expiry, misses
  void FixedUpdate() override;  // camera motion while in action

  // Console names: the scene's kill camera: takeover and preset
  static void RegisterNames(rl::NameRegistry& names);

 private:
  bool DetectedTargetMissed() const;  // the shown bullet has gone, or flown past its target
  void ShowGoggles(bool on);          // the night-vision effect on this camera, as the player had it
  bool PlayerHadGoggles() const;      // a camera that was on before the takeover wears the goggles
};

// The world-space box around every collider on `object` (the zone's part of an animal).
struct ColliderBounds {
  rl::Vector3 centre{0, 0, 0};
  rl::Vector3 extents{0, 0, 0};  // half the box's edge lengths
  float reach = 0;               // the largest collider's half diagonal, however it is turned
  bool found = false;            // false: the object has no collider; centre is its position
};
ColliderBounds BoundsOf(const rl::GameObject& object);
