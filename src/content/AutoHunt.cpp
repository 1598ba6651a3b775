#include "content/AutoHunt.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "animals/BearEnemy.h"
#include "animals/Birds.h"
#include "animals/BoarController_Idle.h"
#include "animals/Rabbit_Idle.h"
#include "animals/Roaming.h"
#include "animals/StalkingAnimal.h"
#include "animals/Wandering.h"
#include "animals/Wolf_Idle.h"
#include "content/AnimalModels.h"
#include "hunt/GUI_Controller.h"
#include "platform/Platform.h"
#include "platform/console/Console.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics.h"
#include "platform/render/Rendering.h"
#include "platform/ui/Ui.h"
#include "player/AS_Bullet.h"
#include "player/FPSController.h"
#include "player/GunHanddle.h"
#include "player/Hit_Body.h"
#include "player/Hit_Head.h"
#include "progress/Keys.h"
#include "progress/Missions.h"

using namespace rl;

namespace autohunt {

Angles AnglesOf(Vector3 localDirection) {
  const float length = glm::length(localDirection);
  if (length < 1e-6f) return {};
  const Vector3 d = localDirection / length;
  return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))};
}

float Wrap(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  return a;
}

Vector2 DragForTurn(Angles turn, float degreesPerPixelX, float degreesPerPixelY) {
  const float x = degreesPerPixelX > 0 ? turn.yaw / degreesPerPixelX : 0.0f;
  // GUI y grows downward and a drag up raises the pitch.
  const float y = degreesPerPixelY > 0 ? -turn.pitch / degreesPerPixelY : 0.0f;
  return {x, y};
}

Vector3 AllowForOffset(Vector3 target, Vector3 eye, Vector3 muzzle, Vector3 forward) {
  const Vector3 f = glm::normalize(forward);
  Vector3 offset = muzzle - eye;
  offset -= f * glm::dot(offset, f);
  return target - offset;
}

}  // namespace autohunt

namespace {

using autohunt::Angles;

// ---- Tuning ----
constexpr int kLookFinger = 11, kTapFinger = 12;  // apart from the console's own finger
constexpr float kTurnGain = 0.5f;         // share of the aiming error closed each frame
constexpr float kMostDragPixels = 120;    // one frame's finger movement at most
constexpr float kZoomWithin = 8;          // degrees off the target at which the scope goes up
constexpr float kStillSpeed = 1.5f;       // units a second below which an animal stands for a head shot
constexpr float kClearSeconds = 0.3f;     // in clear sight this long before a shot: not at cover's very edge
constexpr float kJudgeSeconds = 1.0f;     // game time a shot is given to strike
constexpr float kGiveUpSeconds = 4;       // hidden this long, the target is left for another
constexpr float kRetrySeconds = 10;       // a given-up target may be chosen again after this
constexpr int kSightEvery = 6;            // frames between two sight checks of the target

// The speed a rifle's bullet leaves at: its launch push over one physics step, by its mass
// (as a player learns by shooting); 170 units a second when the rifle has no template.
float BulletSpeed(const Gun& gun) {
  const GameObject* bullet = gun.Bullets.get();
  const AS_Bullet* ballistics = bullet ? bullet->GetComponent<AS_Bullet>() : nullptr;
  const Rigidbody* body = bullet ? bullet->GetComponent<Rigidbody>() : nullptr;
  if (!ballistics || !body || body->mass() <= 0) return 170;
  float force = ballistics->ForceShoot, firstRay = 0;
  int hitForce = 0;
  AS_Bullet::Ballistics(Prefs::GetInt(keys::Gun), force, hitForce, firstRay);
  return std::max(1.0f, force * Time::fixedDeltaTime() / body->mass());
}

// GUI points (top-left origin) to touch points (bottom-left).
Vector2 ToTouch(Vector2 gui) { return {gui.x, static_cast<float>(Screen::height()) - gui.y}; }

// The look region: the left half of the screen, with a margin so a finger stays inside it.
Rect LookRegion() {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  return {20, 20, w / 2 - 40, h - 40};
}

// ---- What a player sees of an animal ----

// The scale an object is drawn at: its own and its parents' scales multiplied.
Vector3 WorldScale(const Transform& t) {
  Vector3 scale{1, 1, 1};
  for (const Transform* up = &t; up; up = up->parent()) scale *= up->localScale;
  return scale;
}

// The middle of a zone's collider (its object's origin may stand on the ground) and how far
// around it the sight still lies on the zone.
struct ZoneShape {
  Vector3 centre{0, 0, 0};
  float radius = 0.3f;
};

ZoneShape ShapeOf(const GameObject& zone) {
  const Transform& t = zone.transform();
  const Vector3 scale = WorldScale(t);
  ZoneShape shape{t.position(), 0.3f};
  if (const Collider* collider = zone.GetComponent<Collider>()) {
    shape.centre = t.position() + t.rotation() * (collider->center * scale);
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
      const Vector3 size = glm::abs(box->size * scale);
      shape.radius = 0.4f * std::min({size.x, size.y, size.z});
    } else if (const auto* ball = dynamic_cast<const SphereCollider*>(collider)) {
      shape.radius = 0.8f * ball->radius * std::abs(scale.x);
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
      shape.radius = 0.8f * capsule->radius * std::abs(scale.x);
    }
  }
  return shape;
}

// Which count a kill of this animal raises (by the kill counter's rule).
enum class Counts { Nowhere, Stags, Animals };

struct AnimalLook {
  bool animal = false;
  bool alive = false;
  Counts counts = Counts::Nowhere;
};

template <class T>
bool Read(const GameObject& o, AnimalLook& look) {
  const T* c = o.GetComponent<T>();
  if (!c) return false;
  look.animal = true;
  look.alive = !c->death;
  return true;
}

// The animal whose controller sits on `object`, if any: whether it still stands and which count
// its kill raises (stags the head and body shots, the bear enemy none, the others the animals).
AnimalLook LookAt(const GameObject& object) {
  AnimalLook look;
  if (Read<animals::StalkingAnimal>(object, look) || Read<animals::Wanderer>(object, look) ||
      Read<animals::Roamer>(object, look) || Read<animals::FallingBird<animals::RandomWalker>>(object, look) ||
      Read<animals::FallingBird<Component>>(object, look) || Read<BoarController_Idle>(object, look) ||
      Read<Rabbit_Idle>(object, look) || Read<Wolf_Idle>(object, look)) {
    if (object.GetComponent<animals::StagAnimal>() || object.GetComponent<animals::RoamingStag>())
      look.counts = Counts::Stags;
    else if (object.GetComponent<BearEnemy>())
      look.counts = Counts::Nowhere;
    else
      look.counts = Counts::Animals;
  }
  return look;
}

// The object carrying the animal controller above (or at) a zone's object.
GameObject* AnimalAbove(GameObject& zone) {
  for (Transform* t = &zone.transform(); t; t = t->parent())
    if (LookAt(t->gameObject()).animal) return &t->gameObject();
  return nullptr;
}

// The mission text names the kind to hunt: stags, other animals, or (naming none) either.
Counts MissionKind() {
  std::string hint = GUI_Controller::hint;
  std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char c) { return std::tolower(c); });
  if (hint.find("stag") != std::string::npos || hint.find("deer") != std::string::npos) return Counts::Stags;
  for (const char* kind : {"wolf", "wolves", "lion", "bear", "rabbit", "boar", "eagle", "duck", "bird"})
    if (hint.find(kind) != std::string::npos) return Counts::Animals;
  return Counts::Nowhere;  // no word of the kind: any animal that counts
}

// ---- The record of the hunts ----

// One hunt as the table shows it.
struct HuntRecord {
  std::string mission, scene;
  bool decided = false, won = false;
  int secondsLeft = 0, shots = 0, cashPaid = 0;
};

std::vector<HuntRecord>& Hunts() {
  static std::vector<HuntRecord> hunts;
  return hunts;
}

// The mission handed over, as the player chose it: "campaign 7", or the kind and every mission
// of it tapped in the list's visit ("wolf 3+8").
std::string MissionLabel() {
  if (GUI_Controller::campaignLevel > 0) return "campaign " + std::to_string(GUI_Controller::campaignLevel);
  std::string label;
  for (missions::AnimalKind kind : missions::kAllKinds) {
    std::string numbers;
    for (int n = 1; n <= missions::kMissionsPerKind; ++n)
      if (Prefs::GetInt(missions::MissionFlagKey(kind, n)) == 1) numbers += (numbers.empty() ? "" : "+") + std::to_string(n);
    if (numbers.empty()) continue;
    std::string name(missions::KindInfo(kind).name);
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    label += (label.empty() ? "" : ", ") + name + " " + numbers;
  }
  return label.empty() ? "(none)" : label;
}

// The kind of animal the mission text names ("Hunt One Bear …"), which a player looks for
// first; false when it names none.
bool NamedKind(content::AnimalKind& named) {
  std::string hint = GUI_Controller::hint;
  std::transform(hint.begin(), hint.end(), hint.begin(), [](unsigned char c) { return std::tolower(c); });
  for (content::AnimalKind kind : content::kAnimalKinds)
    if (hint.find(content::KindName(kind)) != std::string::npos) {
      named = kind;
      return true;
    }
  return false;
}

// ---- The hunter ----

struct Target {
  Ref<GameObject> animal;
  Ref<GameObject> body, head;  // the zones' objects (head only on stags)
  std::string name;
  Vector3 lastPosition{0, 0, 0};
  Vector3 velocity{0, 0, 0};
  bool seenOnce = false;
  float lastSeen = 0;    // game time the zone was last in clear sight
  float clearSince = 0;  // game time it has been in clear sight since, without a break
};

struct Shot {
  bool pending = false;
  float at = 0;
  int number = 0;
  std::string name;
  int distance = 0;
  Ref<GameObject> animal, body, head;
  bool bodyBefore = false, headBefore = false;
  float firedBefore = 0;  // the rifle's last shot time before the press
  bool checked = false;   // whether the rifle fired on the press has been looked at
};

class Hunter {
 public:
  explicit Hunter(Console& console) : console_(console), input_(ServiceLocator::Get<InputState>()) {
    record_.mission = MissionLabel();
    // The mission text is read once, as a player reads the hint.
    kind_ = MissionKind();
    namesKind_ = NamedKind(named_);
    record_.scene = SceneManager::GetActiveScene().name;
    cashBefore_ = Prefs::GetInt(keys::Earnings);
  }

  // One frame's input, given just before the frame runs.
  void Step();
  // The outcome once the hunt is decided (printed once); true when decided.
  bool Decided();
  void Expired(const ScriptLine& line, const std::string& seconds);

 private:
  void Tap(Vector2 gui);
  bool TapPending();
  void LiftLook();
  void Turn(Angles turn, const FPSController& look);
  bool PickTarget(const Vector3& eye);
  bool InSight(const Vector3& from, const Vector3& to, const GameObject& zone) const;
  void Judge(bool force);
  void Say(const std::string& text) { if (console_.output) console_.output("autohunt: " + text); }

  Console& console_;
  InputState& input_;
  int frame_ = 0;
  int nextLook_ = 0;  // the first frame at which to look round for a target again
  // Fingers
  bool tapDown_ = false;
  Vector2 tapAt_{0, 0};
  bool lookDown_ = false;
  Vector2 finger_{0, 0}, anchor_{0, 0};  // GUI points; the anchor as the look region keeps it
  // The hunt
  Target target_;
  std::vector<std::pair<Ref<GameObject>, float>> givenUp_;  // animal, game time given up
  Counts kind_ = Counts::Nowhere;  // the mission text's, else set by the first kill
  content::AnimalKind named_{};    // the kind the mission text names, when namesKind_
  bool namesKind_ = false;
  Shot shot_;
  int shots_ = 0, hits_ = 0;
  bool reported_ = false;
  HuntRecord record_;
  int cashBefore_ = 0;
};

void Hunter::Tap(Vector2 gui) {
  tapDown_ = true;
  tapAt_ = gui;
  input_.FingerDown(kTapFinger, ToTouch(gui));
}

// Lifts a tapping finger put down last frame; true when it did (the frame is the tap's).
bool Hunter::TapPending() {
  if (!tapDown_) return false;
  input_.FingerUp(kTapFinger, ToTouch(tapAt_));
  tapDown_ = false;
  return true;
}

void Hunter::LiftLook() {
  if (!lookDown_) return;
  input_.FingerUp(kLookFinger, ToTouch(finger_));
  lookDown_ = false;
}

// The look turns by (finger − anchor) × its degrees per pixel this frame, and the anchor then
// closes half the gap; so the finger goes to anchor + the drag the turn needs.
void Hunter::Turn(Angles turn, const FPSController& look) {
  const Rect region = LookRegion();
  if (!lookDown_) {
    finger_ = anchor_ = region.center();
    input_.FingerDown(kLookFinger, ToTouch(finger_));
    lookDown_ = true;  // a new finger only sets the anchor: it turns from the next frame
    return;
  }
  const Vector2 perPixel = look.DegreesPerDragPixel();
  Vector2 drag = autohunt::DragForTurn(turn, perPixel.x, perPixel.y);
  drag = glm::clamp(drag, Vector2(-kMostDragPixels), Vector2(kMostDragPixels));
  const Vector2 next = anchor_ + drag;
  if (!region.Contains(next)) {  // out of the region: lift, and touch again at its centre
    LiftLook();
    return;
  }
  finger_ = next;
  input_.FingerMove(kLookFinger, ToTouch(finger_));
  anchor_ += (finger_ - anchor_) * 0.5f;
}

// A ray from `from` to `to` meets `zone` before anything else (as the bullet's rays see).
bool Hunter::InSight(const Vector3& from, const Vector3& to, const GameObject& zone) const {
  const Vector3 d = to - from;
  const float length = glm::length(d);
  if (length < 1e-3f) return false;
  RaycastHit hit;
  if (!Physics::Raycast(from, d / length, hit, length + 2, AS_Bullet::RayMask())) return false;
  const GameObject* met = hit.gameObject();
  return met == &zone;
}

// The nearest living animal that counts, in sight first; false when there is none.
bool Hunter::PickTarget(const Vector3& eye) {
  const Counts mission = kind_;
  const float now = Time::time();
  std::erase_if(givenUp_, [now](const auto& g) { return !g.first || now - g.second > kRetrySeconds; });
  Target best;
  float bestScore = 1e30f;
  for (Hit_Body* zone : World::Current().FindObjectsOfType<Hit_Body>()) {
    GameObject* animal = AnimalAbove(zone->gameObject());
    if (!animal || !animal->activeInHierarchy()) continue;
    const AnimalLook look = LookAt(*animal);
    if (!look.alive || look.counts == Counts::Nowhere) continue;
    if (mission != Counts::Nowhere && look.counts != mission) continue;
    if (std::any_of(givenUp_.begin(), givenUp_.end(), [animal](const auto& g) { return g.first.get() == animal; })) continue;
    const Vector3 at = ShapeOf(zone->gameObject()).centre;
    const bool seen = InSight(eye, at, zone->gameObject());
    // In sight first, then of the kind the mission names (another that counts will do), nearest first.
    const content::AnimalPlacement* model = animal->GetComponent<content::AnimalPlacement>();
    const bool ofKind = !namesKind_ || (model && model->kind == named_);
    const float score = glm::length(at - eye) + (seen ? 0.0f : 2000.0f) + (ofKind ? 0.0f : 1000.0f);
    if (score >= bestScore) continue;
    bestScore = score;
    best = Target{};
    best.animal = animal;
    best.body = &zone->gameObject();
    if (Hit_Head* head = animal->GetComponentInChildren<Hit_Head>()) best.head = &head->gameObject();
    best.name = zone->gameObject().name;
    best.lastPosition = at;  // the body's centre, which the lead follows
    best.lastSeen = seen ? now : now - 1;
    best.clearSince = now;
  }
  target_ = best;
  return static_cast<bool>(target_.animal);
}

// Reports the shot in flight once it struck a zone or had its time (or `force`: the hunt ended).
void Hunter::Judge(bool force) {
  if (!shot_.pending) return;
  const Hit_Body* body = shot_.body ? shot_.body->GetComponent<Hit_Body>() : nullptr;
  const Hit_Head* head = shot_.head ? shot_.head->GetComponent<Hit_Head>() : nullptr;
  const bool bodyNow = body && body->bodyshoot, headNow = head && head->headshoot;
  const bool died = !shot_.animal || !LookAt(*shot_.animal).alive;
  const bool due = force || Time::time() - shot_.at > kJudgeSeconds;
  std::string zone;
  if (headNow && !shot_.headBefore) zone = "head";
  else if (bodyNow && !shot_.bodyBefore) zone = "body";
  else if (due && died) zone = headNow ? "head" : "body";  // a second strike on a struck zone
  else if (due) zone = "miss";
  else return;
  shot_.pending = false;
  if (zone != "miss") {
    ++hits_;
    if (kind_ == Counts::Nowhere && died && shot_.animal) kind_ = LookAt(*shot_.animal).counts;
  }
  std::ostringstream line;
  line << "shot " << shot_.number << " at " << shot_.name << ", " << shot_.distance << " units: " << zone;
  Say(line.str());
}

void Hunter::Step() {
  ++frame_;
  if (TapPending()) return;  // the frame lifts the tapping finger
  if (shot_.pending && !shot_.checked) {
    // A press the rifle did not answer (no kick, no report) is no shot.
    shot_.checked = true;
    GunHanddle* handler = GunHanddle::Instance.get();
    const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
    if (!gun || gun->timefire == shot_.firedBefore) {
      shot_.pending = false;
      --shots_;
    }
  }
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (!conductor || conductor->decided()) return;
  Judge(false);

  // The hint: press play (the retained button, or the GUI pass's).
  if (conductor->gameover) {
    LiftLook();
    for (UIElement* e : ShownElements())
      if (e->gameObject().name == "play") return Tap(e->screenRect().center());
    for (const GuiWidget& w : ServiceLocator::Get<GuiCore>().lastPass())
      if (w.text == "play" || w.style.name == "play") return Tap(w.screenRect.center());
    return;
  }

  FPSController* look = FPSController::Instance.get();
  Camera* eye = look ? look->FPSCamera.get() : nullptr;
  GunHanddle* handler = GunHanddle::Instance.get();
  Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
  if (!look || !eye || !gun) return;  // nothing to hunt with
  const Vector3 eyeAt = eye->transform().position();

  // The target: kept while it stands and is seen now and then.
  const float now = Time::time();
  if (target_.animal && (!target_.body || !LookAt(*target_.animal).alive)) target_ = Target{};
  if (target_.animal && now - target_.lastSeen > kGiveUpSeconds) {
    givenUp_.emplace_back(target_.animal, now);
    target_ = Target{};
  }
  // Looking round for an animal costs a ray each, so it is done every few frames only.
  if (!target_.animal && (shot_.pending || frame_ < nextLook_ || !PickTarget(eyeAt))) {
    if (!target_.animal && frame_ >= nextLook_) nextLook_ = frame_ + kSightEvery;
    LiftLook();
    return;
  }

  // Where to lay the sight: the head of a standing stag, else the body (a running head bobs
  // too much for its small zone); led by the body's motion over the bullet's flight, and allowed
  // for the shot leaving left of and below the sight.
  const Vector3 bodyCentre = ShapeOf(*target_.body).centre;
  const float dt = std::max(Time::deltaTime(), 1e-4f);
  target_.velocity += ((bodyCentre - target_.lastPosition) / dt - target_.velocity) * 0.3f;
  target_.lastPosition = bodyCentre;
  const bool still = glm::length(target_.velocity) < kStillSpeed;
  GameObject& zone = target_.head && still ? *target_.head : *target_.body;
  const ZoneShape shape = ShapeOf(zone);
  const Vector3 centre = shape.centre;
  const float distance = glm::length(centre - eyeAt);
  const Vector3 led = centre + target_.velocity * (distance / BulletSpeed(*gun));
  const Vector3 forward = eye->transform().forward();
  const Vector3 muzzle = eye->ViewportToWorldPoint({0, 0, eye->nearClipPlane});
  const Vector3 aimAt = autohunt::AllowForOffset(led, eyeAt, muzzle, forward);

  // The error, in the look's own frame.
  const Transform* parent = look->transform().parent();
  const Quaternion frame = (parent ? parent->rotation() : Quaternion(1, 0, 0, 0)) * look->originalRotation;
  const Quaternion toLocal = glm::inverse(frame);
  const Angles want = autohunt::AnglesOf(toLocal * (aimAt - eyeAt));
  const Angles have = autohunt::AnglesOf(toLocal * forward);
  const Angles error{autohunt::Wrap(want.yaw - have.yaw), want.pitch - have.pitch};
  const float off = std::max(std::abs(error.yaw), std::abs(error.pitch));

  if (frame_ % kSightEvery == 0 || off < 1) {
    if (InSight(muzzle, centre, zone) || (target_.head && InSight(muzzle, ShapeOf(*target_.body).centre, *target_.body))) {
      if (target_.lastSeen < now - 0.2f) target_.clearSince = now;  // it just came out of cover
      target_.lastSeen = now;
    }
  }

  // The scope goes up once the target is near the sight (the finger off the look region first:
  // the zoom button lies in it).
  if (!gun->Zooming && off < kZoomWithin && gun->gunState == Gun::Ready) {
    if (lookDown_) return LiftLook();
    for (const GuiWidget& w : ServiceLocator::Get<GuiCore>().lastPass())
      if (w.style.name == "zoomButton") return Tap(w.screenRect.center());
  }

  // Fire when the sight is on the zone and the line to it is clear.
  const float onZone = glm::degrees(std::atan2(shape.radius, std::max(distance, 1.0f)));
  if (!shot_.pending && off < onZone && gun->gunState == Gun::Ready && gun->AmmoIn >= 1 &&
      now - target_.lastSeen < 0.2f && now - target_.clearSince >= kClearSeconds && InSight(muzzle, centre, zone)) {
    for (UIElement* e : ShownElements())
      if (e->gameObject().name == "FireButton") {
        const Hit_Body* body = target_.body->GetComponent<Hit_Body>();
        const Hit_Head* head = target_.head ? target_.head->GetComponent<Hit_Head>() : nullptr;
        shot_ = Shot{true, now, ++shots_, target_.name, static_cast<int>(std::lround(distance)), target_.animal,
                     target_.body, target_.head, body && body->bodyshoot, head && head->headshoot, gun->timefire};
        if (lookDown_) {  // the finger rests on its anchor: no turn in the shot's frame
          finger_ = anchor_;
          input_.FingerMove(kLookFinger, ToTouch(finger_));
        }
        return Tap(e->screenRect().center());
      }
    // The fire button comes back only once no finger is on the screen (after the hint).
    return LiftLook();
  }
  Turn({error.yaw * kTurnGain, error.pitch * kTurnGain}, *look);
}

bool Hunter::Decided() {
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (!conductor || !conductor->decided()) return false;
  if (!reported_) {
    reported_ = true;
    Judge(true);
    LiftLook();
    if (tapDown_) TapPending();
    std::ostringstream line;
    line << (conductor->missionsuccess ? "won" : "lost") << " (" << shots_ << (shots_ == 1 ? " shot, " : " shots, ")
         << hits_ << (hits_ == 1 ? " hit)" : " hits)");
    Say(line.str());
    // What the finish panel tells the player, for the table.
    record_.decided = true;
    record_.won = conductor->missionsuccess;
    record_.secondsLeft = conductor->timeCount;
    record_.shots = shots_;
    record_.cashPaid = Prefs::GetInt(keys::Earnings) - cashBefore_;
    Hunts().push_back(record_);
  }
  return true;
}

void Hunter::Expired(const ScriptLine& line, const std::string& seconds) {
  Judge(true);
  LiftLook();
  if (tapDown_) TapPending();
  console_.ExpectFailed(line, "autohunt: the hunt was not decided within " + seconds + " s (" +
                                  std::to_string(shots_) + " shots, " + std::to_string(hits_) + " hits)");
  record_.shots = shots_;
  Hunts().push_back(record_);
}

bool AutoHunt(CommandCall& c) {
  std::int64_t frames = kMostFrames;
  std::string seconds = "any number of";
  if (c.arguments() == 1) {
    if (!c.SecondsAsFrames(1, frames)) return false;
    seconds = c.word(1);
  }
  if (!GUI_Controller::Instance) return c.Fail("there is no hunt running in this scene");
  auto hunter = std::make_shared<Hunter>(c.console());
  const ScriptLine line = c.line();
  FrameRun run;
  run.frames = frames;
  run.until = [hunter] { return hunter->Decided(); };
  run.input = [hunter](std::int64_t) { hunter->Step(); };
  run.expired = [hunter, line, seconds] { hunter->Expired(line, seconds); };
  c.Queue(std::move(run));
  return true;
}

// The hunts of this run as a table, and how many were won.
bool AutoHuntTable(CommandCall& c) {
  const auto say = [&c](const std::string& text) { if (c.console().output) c.console().output(text); };
  const std::vector<HuntRecord>& hunts = Hunts();
  const auto won = std::count_if(hunts.begin(), hunts.end(), [](const HuntRecord& h) { return h.won; });
  say("| # | mission | scene | outcome | seconds left | shots | cash paid |");
  say("|---|---|---|---|---|---|---|");
  int number = 0;
  for (const HuntRecord& h : hunts) {
    std::ostringstream row;
    row << "| " << ++number << " | " << h.mission << " | " << h.scene << " | "
        << (h.won ? "won" : h.decided ? "lost" : "undecided") << " | " << h.secondsLeft << " | " << h.shots << " | "
        << h.cashPaid << " |";
    say(row.str());
  }
  say("autohunt: " + std::to_string(won) + " of " + std::to_string(hunts.size()) + " hunts won");
  return true;
}

}  // namespace

void RegisterAutoHuntCommand(CommandTable& commands) {
  commands.Add("autohunt", {"autohunt [SECONDS]", 0, 1, AutoHunt});
  commands.Add("autohunt-table", {"autohunt-table", 0, 0, AutoHuntTable});
}
