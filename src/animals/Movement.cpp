#include "animals/Movement.h"

#include "animals/Carcass.h"
#include "hunt/GUI_Controller.h"
#include "hunt/PlayerHealth.h"
#include "player/Haptics.h"
#include "platform/render/Rendering.h"
#include "platform/services/Adverts.h"

using namespace rl;

namespace animals {

// ---- The hunt ----

bool HuntFrozen() {
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  return !conductor || conductor->gameover;
}

void BitePlayer(float amount) {
  // A paused hunt, or one held behind a full-screen advert, stands still: the animals still run
  // their frames there, but no time passes for the player, so no bite may land.
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if ((conductor && conductor->paused) || Adverts().coversGame()) return;
  if (PlayerHealth::playerhealth < 0) return;
  PlayerHealth::playerhealth -= amount;
  Haptics::Bite();  // felt once as the bite begins, not every frame of it
}

// ---- Steering step ----

namespace {
// Turns `body` toward `look` by `rotationSpeed` × frame time, then moves it along its new
// forward; returns the distance to `goal` measured before the move.
float Step(Transform& body, Vector3 goal, Quaternion look, float speed, float rotationSpeed) {
  const float measured = glm::length(goal - body.position());
  const float dt = Time::deltaTime();
  body.SetRotation(Slerp(body.rotation(), look, rotationSpeed * dt));
  body.SetPosition(body.position() + body.forward() * speed * dt);
  return measured;
}
}  // namespace

float SteeringStep(Transform& body, Vector3 goal, float speed, float rotationSpeed) {
  // Seen from above: a goal straight over or under the animal keeps its heading.
  return Step(body, goal, YawLookRotation(goal - body.position(), body.rotation()), speed, rotationSpeed);
}

float FlightStep(Transform& body, Vector3 goal, float speed, float rotationSpeed) {
  return Step(body, goal, LookRotation(goal - body.position(), body.rotation()), speed, rotationSpeed);
}

// ---- Ground snap ----

void GroundSnap(Transform& body) {
  const Terrain* terrain = Terrain::activeTerrain();
  if (!terrain) return;
  Vector3 position = body.position();
  position.y = terrain->SampleHeight(position);
  body.SetPosition(position);
}

// ---- Helpers ----

Animation* AnimationOf(GameObject* body) { return body ? body->GetComponent<Animation>() : nullptr; }

void PlayOn(GameObject* body, std::string_view clip) {
  if (Animation* animation = AnimationOf(body)) animation->Play(clip);
}

void CrossFadeOn(GameObject* body, std::string_view clip, float seconds) {
  if (Animation* animation = AnimationOf(body)) animation->CrossFade(clip, seconds);
}

// ---- Beat ----

BeatWalker::BeatWalker(const BeatWalker& other)
    : Component(other),
      moveSpeed(other.moveSpeed),
      runSpeed(other.runSpeed),
      rotationSpeed(other.rotationSpeed),
      starttarget(other.starttarget),
      target2(other.target2),
      target3(other.target3),
      target4(other.target4),
      myTransform(other.myTransform),
      callsound(other.callsound) {}

void BeatWalker::RemapReferences(const CopyMap& copies) {
  copies.Remap(starttarget);
  copies.Remap(target2);
  copies.Remap(target3);
  copies.Remap(target4);
  copies.Remap(myTransform);
}

Routine BeatWalker::Waitone(float waittime) { return WaitThenLeg(waittime, 1); }
Routine BeatWalker::Waittwo(float waittime) { return WaitThenLeg(waittime, 2); }
Routine BeatWalker::Waitthree(float waittime) { return WaitThenLeg(waittime, 3); }
Routine BeatWalker::Waitfour(float waittime) { return WaitThenLeg(waittime, 4); }

Routine BeatWalker::WaitThenLeg(float waittime, int leg) {
  co_await Wait(waittime);
  number = static_cast<float>(leg);
}

float BeatWalker::Steer(Vector3 goal, float speed) {
  GameObject* body = myTransform.get();
  if (!body) return -1;
  distance = SteeringStep(body->transform(), goal, speed, rotationSpeed);
  return distance;
}

void BeatWalker::SnapBody() {
  if (GameObject* body = myTransform.get()) GroundSnap(body->transform());
}

void BeatWalker::Beat(const BeatPlan& plan) {
  GameObject* body = myTransform.get();
  if (!body) return;
  // One leg: walk while farther than the arrival distance, arrive while closer; the distance
  // tested is the one measured before the step.
  auto leg = [&](const Ref<GameObject>& waypoint, int index) -> bool {
    const GameObject* goal = waypoint.get();
    if (!goal) return false;  // no waypoint: the animal stands
    const Vector3 at = goal->transform().position();
    distance = glm::length(at - body->transform().position());
    const float measured = distance;
    if (measured > kArrivalDistance) {
      Play(plan.walkClip);
      Steer(at, moveSpeed);
      arrivedAt_ = -1;
    }
    if (measured < kArrivalDistance) {
      Play(plan.arrival[index]);
      // The call sounds as the animal arrives, not again in every frame of its pause.
      if (index != arrivedAt_ && !plan.callClip.empty() && plan.arrival[index] == plan.callClip)
        PlayAnimalSound(*this, callsound);
      arrivedAt_ = index;
      return true;
    }
    return false;
  };
  if (starttar && leg(starttarget, 0)) {
    starttar = false;
    StartRoutine(Waitone(plan.pause[0]));
  }
  if (number == 1 && leg(target2, 1)) StartRoutine(Waittwo(plan.pause[1]));
  if (number == 2 && leg(target3, 2)) StartRoutine(Waitthree(plan.pause[2]));
  if (number == 3 && leg(target4, 3)) StartRoutine(Waitfour(plan.pause[3]));
  if (number == 4 && leg(starttarget, 4)) StartRoutine(Waitone(plan.pause[4]));
}

// ---- Random-waypoint walk ----

std::string RandomWalker::WaypointTag(int number) { return "target" + std::to_string(number); }

void RandomWalker::DrawWays() {
  way1 = Random::Range(1, 4);
  way2 = Random::Range(1, 4);
  way3 = Random::Range(1, 4);
  path = 0;
  HeadFor(way3);
}

void RandomWalker::HeadFor(int number) {
  const std::vector<GameObject*> found = World::Current().FindWithTag(WaypointTag(number));
  player = found.empty() ? nullptr : found.front();
  if (GameObject* waypoint = player.get()) targetPosition = waypoint->transform().position();
}

int RandomWalker::GoalNumber() const { return path == 0 ? way3 : path == 1 ? way1 : way2; }

void RandomWalker::WalkStep(GameObject* body, float speed, std::string_view clip) {
  CrossFadeOn(body, clip, 0.1f);
  Transform& self = transform();
  // A waypoint activated after the animal was created is found once it is there.
  if (!player) HeadFor(GoalNumber());
  if (!player) return;
  // A newly chosen goal is tested at once by the next test.
  if (NearlyEqual(self.position(), targetPosition) && path == 0) {
    path = 1;
    HeadFor(way1);
  }
  if (NearlyEqual(self.position(), targetPosition) && path == 1) {
    path = 2;
    HeadFor(way2);
  }
  if (NearlyEqual(self.position(), targetPosition) && path == 2) {
    path = 0;
    HeadFor(way3);
  }
  if (!player) return;
  targetPosition.y = self.position().y;
  // On the goal already (all three numbers equal): the heading stays.
  self.SetRotation(LookRotation(targetPosition - self.position(), self.rotation()));
  self.SetPosition(MoveTowards(self.position(), targetPosition, speed * Time::deltaTime()));
}

}  // namespace animals
