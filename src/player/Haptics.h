#pragma once
// The phone's buzzes: a short one when a round leaves the rifle, a longer one when an animal's
// bite begins. Both are silent while the "Vibration" setting is off (2).

class Haptics {
 public:
  static constexpr int kFireMilliseconds = 40;
  static constexpr int kBiteMilliseconds = 250;
  // An animal bites every frame it is at the player: bites closer together than this are one
  // bite, felt once when it begins.
  static constexpr double kBiteGapSeconds = 0.5;

  static void Fire();  // a round has left the rifle
  static void Bite();  // an animal bit the player in this frame

  static inline double lastBiteAt = -1e9;  // game time of the latest bite, felt or not
};
