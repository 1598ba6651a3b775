#include "player/Gun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"
#include "platform/physics/Physics.h"
#include "player/Crosshair.h"
#include "player/FPSController.h"
#include "player/Haptics.h"
#include "player/GunHanddle.h"
#include "player/RifleBook.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
// Keeps a long step from overshooting: at a factor of 4 per second, a step of 0.3 s gives 1.2,
// which is cut to 1 and lands on the target.
float Blend(float stepTimes) { return std::clamp(stepTimes, 0.0f, 1.0f); }

// A rotation drawn uniformly over all rotations.
Quaternion RandomRotation() {
  const float u1 = Random::value(), u2 = Random::value() * 2 * glm::pi<float>(), u3 = Random::value() * 2 * glm::pi<float>();
  // The squares of a and b add up to 1, so the four parts already form a unit quaternion; the
  // constructor takes w first.
  const float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return glm::normalize(Quaternion(b * std::cos(u3), a * std::sin(u2), a * std::cos(u2), b * std::sin(u3)));
}

}  // namespace

int Gun::RoundsPerBolt(int rifleNumber) {
  const RifleRecord* rifle = FindRifle(rifleNumber);
  return rifle ? rifle->roundsPerBolt : 0;
}

float Gun::ScopePower(float unzoomedFov, float fov) {
  const float half = glm::radians(fov) / 2;
  if (!(half > 0)) return 1;
  return std::tan(glm::radians(unzoomedFov) / 2) / std::tan(half);
}

std::string Gun::PowerText(float power) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f\u00d7", static_cast<double>(power));
  return text;
}

float Gun::CurrentPower() const {
  if (!Zooming || IndexZoom < 0 || IndexZoom >= static_cast<int>(ZoomFOVLists.size())) return 1;
  return ScopePower(fovTemp, ZoomFOVLists[static_cast<std::size_t>(IndexZoom)]);
}

// ---- waking and start ----

void Gun::RememberRestPose() {
  // Only the first call may read the pose. Awake and SetActive lower the rifle afterwards, and a
  // second reading would store the lowered position as rest.
  if (restTaken_) return;
  restTaken_ = true;
  rotationTemp = transform().localRotation;
  positionTemp = transform().localPosition;
}

void Gun::Awake() {
  RememberRestPose();
  transform().localPosition = positionTemp - Vector3(0, 1, 0);
}

void Gun::Start() {
  // Our animation player poses its parts whether or not they are on screen.
  for (Transform* up = transform().parent(); up && !FPSmotor; up = up->parent())
    FPSmotor = up->gameObject().GetComponent<FPSController>();
  // Update eases back to this angle whenever the rifle is not zoomed; without an eye camera the
  // field keeps its earlier value.
  if (Camera* eye = EyeCamera()) fovTemp = eye->fieldOfView;
  Zooming = false;
  audio_ = GetComponent<AudioSource>();
}

Camera* Gun::EyeCamera() const { return NormalCamera ? NormalCamera->GetComponent<Camera>() : nullptr; }

// ---- frame ----

void Gun::Update() {
  FPSController* look = FPSmotor.get();
  Camera* eye = EyeCamera();
  if (HideGunWhileZooming && look && eye && eye->isActiveAndEnabled()) look->HideGun(!Zooming);

  Animation* animation = GetComponent<Animation>();
  if (!animation || !Active) return;
  StepCycle(*animation);

  if (look) {
    // The zoomed multiplier is recomputed further down, so a new ladder step reaches the look one
    // frame later.
    const float mult = Zooming ? MouseSensitiveZoom : MouseSensitive;
    look->sensitivityXMult = look->sensitivityYMult = mult;
    look->Noise = Zooming;
  }

  if (eye) {
    if (!Zooming) {
      // Closes a tenth of the gap per frame: from 20 towards 60 the view goes to 24, then 27.6.
      eye->fieldOfView += (fovTemp - eye->fieldOfView) / 10;
    } else if (!ZoomFOVLists.empty()) {
      // The clamp covers a ladder shorter than the index: with two entries, step 2 uses entry 1. A
      // step of 20 degrees at sensitivity 1 then gives a look multiplier of 0.32.
      const float stepFov = ZoomFOVLists[static_cast<std::size_t>(std::clamp<int>(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1))];
      // The look slows with the zoom: 0.016 per degree of field of view at sensitivity 1.
      MouseSensitiveZoom = MouseSensitive * 0.16f / 10 * stepFov;
      eye->fieldOfView += (stepFov - eye->fieldOfView) / 10;
    }
  }

  // Sound slows with game time, but no lower than half pitch: a time scale of 0.2 still plays at
  // 0.5.
  if (AudioSource* source = audio_.get()) source->SetPitch(std::max(0.5f, Time::timeScale()));
}

// Handles one state per call, so a change of state made here is acted on in the next frame.
void Gun::StepCycle(Animation& animation) {
  FPSController* look = FPSmotor.get();
  switch (gunState) {
    case Ready:
      if (AmmoIn >= 1) break;
      if (Clip < 1) {
        gunState = ReloadStart;
        break;
      }
      // Bolting reads its progress from this remembered clip, so it must be set before the state
      // changes.
      animation.clip = BoltPose;
      animation.CrossFade(BoltPose, 0.5f);
      gunState = Bolting;
      if (Zooming && look) {
        look->localCameraRotationOffset = {0, 0, 20};
        look->stunY = 0.2f;
      }
      PlaySound(SoundBoltStart);
      // Clip is at least 1 here because an empty magazine went to ReloadStart above. It falls by
      // one per bolt cycle, however many rounds that cycle makes ready.
      Clip -= 1;
      break;
    case Cooldown:
      if (Time::time() >= cooldowntime + CooldownTime) gunState = Ready;
      break;
    case Bolting: {
      // Keeps the bolt clip running; starting it again would rewind it.
      if (!animation.IsPlaying(animation.clip)) animation.Play(animation.clip);
      const float progress = animation.normalizedTime(animation.clip);
      // Progress stays past BoltTime for many frames; boltout, cleared by Shoot, limits the cycle
      // to one case.
      if (progress > BoltTime && Shell && ShellSpawn && !boltout) {
        EjectShell();
        boltout = true;
        if (Zooming && look) {
          look->localCameraRotationOffset = {0, 0, -5};
          look->stunY = 0.1f;
        }
      }
      // Ending at 90 percent leaves the tail of the clip to blend into the idle pose.
      if (progress > 0.9f) {
        gunState = Ready;
        const int rounds = RoundsPerBolt(Prefs::GetInt(keys::Gun));
        if (rounds > 0) AmmoIn = rounds;
        animation.CrossFade(IdlePose);
        PlaySound(SoundBoltEnd);
      }
      break;
    }
    case ReloadStart:
      // Without a reload clip or a spare round the state stays here, and Shoot keeps refusing.
      if (animation.GetClip(ReloadPose) && AmmoPack > 0) {
        animation.clip = ReloadPose;
        animation.CrossFade(ReloadPose, 0.5f);
        gunState = Reloading;
        Zooming = false;  // reloading drops the zoom
        PlaySound(SoundReloadStart);
      }
      break;
    case Reloading:
      if (animation.GetClip(ReloadPose) && animation.normalizedTime(ReloadPose) > 0.9f) {
        gunState = Ready;
        // The new magazine replaces what Clip held. With a size of 30, a pack of 90 gives Clip 30
        // and leaves 60, while a pack of 12 gives Clip 12 and leaves 0. AmmoIn is untouched, so an
        // empty chamber still needs a bolt cycle.
        if (InfinityAmmo) {
          Clip = ClipSize;
        } else if (AmmoPack < ClipSize) {
          Clip = AmmoPack;
          AmmoPack = 0;
        } else {
          Clip = ClipSize;
          AmmoPack -= ClipSize;
        }
        if (Clip > 0) {
          animation.CrossFade(IdlePose);
          PlaySound(SoundReloadEnd);
        }
      }
      break;
    default:
      break;
  }
}

// ---- physics step: weapon bob and sway ----

void Gun::FixedUpdate() {
  FPSController* look = FPSmotor.get();
  if (!Active || !look) return;
  const auto* controller = look->GetComponent<CharacterController>();
  // Half the speed is compared below, so the strong bob starts above 10 units per second and the
  // bob stops below 4.
  const float v = std::clamp(controller ? glm::length(controller->velocity()) / 2 : 0.0f, 0.0f, 10.0f);
  float f = 1, a = 0.1f;
  if (v > 5) {
    f = 1.4f;
    a = 0.2f;
  } else if (v < 2) {
    // A zero frequency freezes both waves: the sine gives 0 and the cosine 1, so the rifle settles
    // 0.015 above its rest height.
    f = 0;
    a = 0.05f;
  }
  const float t = Time::time();
  const float step = Time::fixedDeltaTime();
  const Vector3 target = positionTemp + Vector3(a * 0.2f * std::sin(5 * f * t), a * 0.3f * std::cos(10 * f * t), 0);
  // The same easing lifts the rifle into view after Awake or SetActive has lowered it by one unit.
  transform().localPosition = glm::mix(transform().localPosition, target, Blend(4 * step));
  // A turn tilts the rifle by the view's last change; sideways input rolls it.
  const Vector3 rest = EulerAngles(rotationTemp);
  const Vector3 sway{rest.x + look->rotationDif.x, rest.y + look->rotationDif.y, rest.z + 7 * look->direction.x};
  transform().localRotation = glm::slerp(transform().localRotation, Euler(sway), Blend(3 * step));
}

// ---- GUI pass: scope overlay and crosshair ----

void Gun::OnGUI() {
  if (!Active) return;
  Camera* eye = EyeCamera();
  if (!eye || !eye->isActiveAndEnabled()) return;
  if (!Zooming) {
    if (!CrosshairImg.empty()) Crosshair::Draw(CrosshairImg, CrosshairSize);
    return;
  }
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (conductor && conductor->gameover) return;
  if (CrosshairZoom.empty()) return;
  scale = {static_cast<float>(Screen::width()) / originalWidth, static_cast<float>(Screen::height()) / originalHeight, 1};
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(originalWidth, originalHeight);
  // Beneath the touch buttons and the hunt's panels, which stay usable through the scope.
  GUI::depth() = 1;
  // Over the whole screen, whatever its shape; the lens stays round in its middle.
  GUI::DrawTexture(GUI::Anchored({0, 0, originalWidth, originalHeight}, Anchor::Fill), CrosshairZoom);
  GUI::depth() = 0;
  GUI::matrix() = saved;
}

// ---- operations ----

void Gun::SetActive(bool active) {
  RememberRestPose();  // a rifle put away before it ever woke keeps its true rest pose
  Active = active;
  gameObject().SetActive(active);
  // The zoom starts afresh, but gunState and the round counts are kept, so a rifle put away during
  // a reload comes back in that state.
  Zooming = false;
  IndexZoom = 2;
  transform().localPosition = positionTemp - Vector3(0, 1, 0);
}

void Gun::Shoot() {
  if (!Active) return;
  if (!(Time::time() > timefire + FireRate) || gunState != Ready || AmmoIn < 1) return;
  if (FPSController* look = FPSmotor.get()) look->stunY = KickPower;
  Haptics::Fire();
  PlaySound(SoundGunFire);
  LaunchBullets();
  boltout = false;
  if (Animation* animation = GetComponent<Animation>()) {
    animation->Stop();
    animation->Play(ShootPose);
  }
  timefire = cooldowntime = Time::time();
  if (!SemiAuto) {
    gunState = Cooldown;
    AmmoIn -= 1;
  } else {
    EjectShell();
    if (Clip < 1) {
      gunState = ReloadStart;
    } else {
      AmmoIn = 1;
      Clip -= 1;
    }
  }
}

void Gun::Zoom() { Zooming = !Zooming; }

void Gun::ZoomDelta(int plus) {
  if (!Active) return;
  const int last = static_cast<int>(ZoomFOVLists.size()) - 1;
  // Any value below 1, zero included, steps down. An empty ladder makes last -1, so stepping up
  // does nothing.
  if (plus >= 1) {
    if (IndexZoom < last) IndexZoom += 1;
  } else if (IndexZoom > 0) {
    IndexZoom -= 1;
  }
}

void Gun::Reload() {
  // A request in any other state is dropped, not queued.
  if (gunState == Ready) gunState = ReloadStart;
}

// ---- launching ----

void Gun::LaunchBullets() {
  GameObject* bullet = Bullets.get();
  Camera* eye = EyeCamera();
  if (!bullet || !eye) return;
  // Bullets leave from the near plane's bottom-left corner along the eye's forward axis.
  const Vector3 from = eye->ViewportToWorldPoint({0, 0, eye->nearClipPlane});
  const Quaternion aim = eye->transform().rotation();
  for (int i = 0; i < BulletNum; ++i) {
    GameObject* copy = Instantiate(*bullet);
    copy->transform().SetPosition(from);
    copy->transform().SetRotation(aim);
    // The template is inactive, so the copy is switched on only after it has been placed and
    // aimed.
    copy->SetActive(true);
    Destroy(copy, LifeTimeBullet);
  }
}

void Gun::EjectShell() {
  GameObject* shell = Shell.get();
  GameObject* spawn = ShellSpawn.get();
  if (!shell || !spawn) return;
  GameObject* copy = Instantiate(*shell);
  copy->transform().SetPosition(spawn->transform().position());
  copy->transform().SetRotation(spawn->transform().rotation());
  copy->SetActive(true);
  if (auto* body = copy->GetComponent<Rigidbody>()) {
    // The case is pushed along the spawn point's right axis, and a random torque makes each one
    // tumble differently.
    body->AddForce(spawn->transform().right() * 2.0f);
    body->AddTorque(EulerAngles(RandomRotation()) * 10.0f);
  }
  Destroy(copy, 5);
}

void Gun::PlaySound(const AudioClip& clip) {
  AudioSource* source = audio_.get();
  // Effects play only while the stored setting is exactly 1.
  if (clip.empty() || !source || Prefs::GetInt(keys::FX) != 1) return;
  source->PlayOneShot(clip);
}

void Gun::RegisterNames(NameRegistry& names) {
  // The rifle in the player's hands is the one the handler holds now.
  auto current = [] {
    GunHanddle* handler = GunHanddle::Instance.get();
    return handler ? handler->CurrentGun.get() : nullptr;
  };
  names.AddLiveField("Gun.gunState", current, &Gun::gunState);
  names.AddLiveField("Gun.AmmoIn", current, &Gun::AmmoIn);
  names.AddLiveField("Gun.Clip", current, &Gun::Clip);
  names.AddLiveField("Gun.AmmoPack", current, &Gun::AmmoPack);
  names.AddLiveField("Gun.Zooming", current, &Gun::Zooming);
  names.AddLiveField("Gun.IndexZoom", current, &Gun::IndexZoom);
}
