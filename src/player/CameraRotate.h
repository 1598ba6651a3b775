#pragma once
// The animal-selection scene's orbit camera: it circles its target, spinning slowly on its own
// once the scene has been idle for a moment.

#include <string>
#include <vector>

#include "platform/Platform.h"

class CameraRotate : public rl::Component {
 public:
  static inline rl::Ref<CameraRotate> Instance;  // the scene's orbit camera

  // Scene values
  std::vector<rl::Ref<rl::GameObject>> objs;  // the selectable targets, in kind order
  rl::Ref<rl::GameObject> targetObject;      // the point orbited
  rl::Vector3 targetOffset{0, 0, 0};         // orbit centre's offset from the target
  float averageDistance = 5;                 // starting distance
  float maxDistance = 20, minDistance = 0.6f;
  float xSpeed = 200;                        // speed of the idle spin
  int yMinLimit = -80, yMaxLimit = 80;       // pitch limits, degrees
  float zoomDampening = 5;                   // smoothing factor
  float rotateOnOff = 1;                     // idle time before the spin; 0 or less: no spin

  // Orbit state
  float xDeg = 0, yDeg = 0;                  // yaw and pitch, degrees
  float currentDistance = 0, desiredDistance = 0;
  rl::Quaternion currentRotation{1, 0, 0, 0}, desiredRotation{1, 0, 0, 0}, rotation{1, 0, 0, 0};
  rl::Vector3 position{0, 0, 0};
  float idleTimer = 0, idleSmooth = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

  void Init();  // (re)starts the orbit around the current target
  // Orbits objs[i] from now on, i the decimal text (animal selection passes its counter). A
  // text that is not a number, or an index with no target, leaves the orbit as it is.
  void showAnimal(const std::string& index);

 private:
  bool started_ = false;
};
