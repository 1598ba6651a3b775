#pragma once
// How the animals move: the steering step, the ground snap, the beat (a loop of four
// waypoints with a pause at each) and the random-waypoint walk between tagged points.
//
// Every animal controller moves through these, so a fix here reaches them all. A reference
// that is missing (no terrain, a waypoint not set or destroyed, no object with a tag) is
// tested and skipped: the animal stands still for that frame, nothing crashes. A goal right
// above or below the animal, or on its spot, leaves its heading as it was (no NaN).
//
// Index: Steering step · Ground snap · Beat · Random-waypoint walk

#include <string>
#include <string_view>

#include "platform/Platform.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"

namespace animals {

// ---- The hunt ----

// True while animals stand still: the conductor says the game is over, or there is none (a
// missing conductor is skipped like any missing reference).
bool HuntFrozen();
// A bite takes `amount` of the player's health while it is 0 or more (once a frame while the
// animal is in reach: a bite drains health for as long as it lasts); none while the hunt is
// paused or an advert covers the game.
void BitePlayer(float amount);

// ---- Steering step ----

// Steers `body` toward `goal` for one frame at `speed` units per second: slerps its rotation
// toward facing the goal seen from above by `rotationSpeed` × frame time, then moves it along
// its new forward by `speed` × frame time (so it curves in). Returns the full 3D distance from
// the body to the goal measured before the move: the distance the caller tests.
float SteeringStep(rl::Transform& body, rl::Vector3 goal, float speed, float rotationSpeed);
// The same for a bird: it turns toward looking along the full 3D direction, so it climbs and
// dives; a goal on the body's spot keeps the heading.
float FlightStep(rl::Transform& body, rl::Vector3 goal, float speed, float rotationSpeed);

// ---- Ground snap ----

// Puts `body` on the active terrain's height under it (x and z unchanged). No terrain: nothing.
void GroundSnap(rl::Transform& body);

// ---- Helpers ----

// The animation player of an animated body, or null (no body, or no player on it).
rl::Animation* AnimationOf(rl::GameObject* body);
// Plays `clip` on the body's player (a clip already playing goes on); no player: nothing.
void PlayOn(rl::GameObject* body, std::string_view clip);
// Fades the body to `clip` over `seconds`; no player: nothing.
void CrossFadeOn(rl::GameObject* body, std::string_view clip, float seconds);

// ---- Beat ----

// What one kind does on its beat: the clip it walks with, and per leg (the first leg to
// `starttarget`, then legs 1 to 4) the clip it plays on arrival and the pause before it goes on.
struct BeatPlan {
  std::string_view walkClip = "walk";
  std::string_view arrival[5];  // first, 1, 2, 3, 4
  float pause[5];               // seconds, as above
  std::string_view callClip{};  // the arrival clip during which the animal gives its call (the wolf's "howl")
};

// Within this distance of a waypoint an animal has arrived; farther it walks on. At exactly
// this distance it does neither.
inline constexpr float kArrivalDistance = 3;

// The base of every animal that walks a beat: its scene values, its walking state, its four
// delay routines and one step of the loop. Legs, in the order they are tested each frame:
//   first  while `starttar`   to starttarget; arrival clears starttar, starts Waitone(pause[0])
//   1      while number == 1  to target2;     arrival starts Waittwo(pause[1])
//   2      while number == 2  to target3;     arrival starts Waitthree(pause[2])
//   3      while number == 3  to target4;     arrival starts Waitfour(pause[3])
//   4      while number == 4  to starttarget; arrival starts Waitone(pause[4])
// The delay routine is started anew in every frame spent within the arrival distance, and each
// sets its own value of `number` when it ends. While `number` is 0 after the first leg the
// animal stands.
class BeatWalker : public rl::Component {
 public:
  // Scene values
  float moveSpeed = 3;      // walking speed, units per second
  float runSpeed = 3;       // running speed, units per second
  float rotationSpeed = 3;  // per frame the heading turns this × frame time of the way to the goal
  rl::Ref<rl::GameObject> starttarget;  // first waypoint, and the one the loop returns to
  rl::Ref<rl::GameObject> target2, target3, target4;  // the other waypoints, in loop order
  rl::Ref<rl::GameObject> myTransform;  // the animated body that moves (animation, collider)
  rl::AudioClip callsound;  // given once on arriving where the plan's call clip plays, when "FX" is 1

  // Walking state
  float distance = 0;    // last measured distance from the body to the goal
  bool starttar = true;  // still on the way to starttarget for the first time
  float number = 0;      // waypoint index 0-4 (0: the first leg is not finished)

  BeatWalker() = default;
  // A copy takes the scene values and starts its walk afresh.
  BeatWalker(const BeatWalker& other);
  void RemapReferences(const rl::CopyMap& copies) override;  // waypoints and body inside a copied tree

  // Delay routines: wait `waittime` seconds, then set `number` to 1, 2, 3 or 4
  rl::Routine Waitone(float waittime);
  rl::Routine Waittwo(float waittime);
  rl::Routine Waitthree(float waittime);
  rl::Routine Waitfour(float waittime);

 protected:
  rl::Routine WaitThenLeg(float waittime, int leg);  // what each delay routine does

  // One frame of the beat as `plan` tells it.
  void Beat(const BeatPlan& plan);
  // A steering step of the body toward `goal`; stores the distance and returns it. No body: -1.
  float Steer(rl::Vector3 goal, float speed);
  // The ground snap of the body (no body: nothing).
  void SnapBody();
  // Plays a clip on the body.
  void Play(std::string_view clip) { PlayOn(myTransform.get(), clip); }

 private:
  int arrivedAt_ = -1;  // the leg whose waypoint the animal stands at, -1 while it walks
};

// ---- Random-waypoint walk ----

// The base of every animal that wanders between the objects tagged "target1", "target2" and
// "target3", visiting way3, way1, way2, way3, way1, … in an order drawn at creation; it must
// reach each one exactly (the engine's vector equality) before it turns to the next, so two
// equal successive numbers pass straight on, and three equal ones stay on that waypoint.
// The walk moves the component's own object; the clip plays on the animated body.
class RandomWalker : public rl::Component {
 public:
  // Walking state
  rl::Vector3 targetPosition{0, 0, 0};  // current goal
  rl::Ref<rl::GameObject> player;       // the waypoint object walked to (null: none found yet)
  int path = 0;                         // place in the three-step cycle: 0, 1, 2
  int way1 = 0, way2 = 0, way3 = 0;     // waypoint numbers 1-3 drawn at creation

  RandomWalker() = default;
  // A copy starts its walk afresh (it draws its own numbers when it is created).
  RandomWalker(const RandomWalker& other) : rl::Component(other) {}

  // The name of the tag of waypoint `number`: "target" and its digits.
  static std::string WaypointTag(int number);

 protected:
  // Creation: draws way1-way3 (each 1-3, equal chances), path = 0, and heads for way3.
  void DrawWays();
  // One frame of the walk at `speed`: cross-fades `body` to `clip` over 0.1 s, passes on from
  // each waypoint it stands exactly on, then faces the goal (at its own height) and moves toward
  // it by speed × frame time without overshooting. No waypoint with the goal's tag: it stands.
  void WalkStep(rl::GameObject* body, float speed, std::string_view clip);

 private:
  void HeadFor(int number);  // the goal becomes the first object tagged with its tag
  int GoalNumber() const;    // the waypoint number of the current stage
};

}  // namespace animals
