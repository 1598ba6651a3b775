/*
 * Turns touches into the rifle's fire and zoom calls and into the drag that steers the look. Awake
 * looks up the gun handler and look controller on its own object, and Start sets up the touch area
 * and button styles. Each Update works out the button opacity, which OnGUI reuses, then handles
 * the fire touches and passes the drag on. Once the hunt is over Update stops early and OnGUI
 * draws no buttons; a missing conductor counts as a running hunt.
 */
#include "player/FPSInputController.h"

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"
#include "player/AS_ActionCamera.h"
#include "player/FPSController.h"
#include "player/GunHanddle.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
// The fire button takes no presses while the hunt is paused or decided.
bool MissionBlocksFiring(const GUI_Controller* conductor) {
  // The gameover flag needs no test here, because Update has already returned when it is set.
  return conductor && (conductor->missionfailed || conductor->missionsuccess || conductor->paused);
}
constexpr float kPausedAlpha = 0.35f;
}  // namespace

// The kill camera is tested first, so its 0 wins over the paused value.
float FPSInputController::ButtonAlpha() {
  const AS_ActionCamera* killCamera = AS_ActionCamera::Find();
  if (killCamera && killCamera->InAction) return 0;
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  return conductor && conductor->paused ? kPausedAlpha : 1;
}

// ---- creation and start ----

void FPSInputController::Awake() {
  gunHanddle = GetComponent<GunHanddle>();
  FPSmotor = GetComponent<FPSController>();
  // A button set in the scene is kept; if the lookup finds none the reference stays null, so
  // Update checks it before each use.
  if (!fireButton)
    if (GameObject* button = gameObject().world().FindAny("FireButton")) fireButton = button->GetComponent<ScreenTexture>();
}

void FPSInputController::Start() {
  firestatus = false;
  Time::SetTargetFrameRate(60);
  const int width = Screen::width(), height = Screen::height();
  // Drags are read from the left half: x 0 to 960 on a 1920-pixel screen.
  touchMove = TouchScreenVal(Rect{0, 0, static_cast<float>(width / 2), static_cast<float>(height)});
  if (zoomButton.name.empty()) zoomButton = Looks::GetStyle("zoomButton");
  if (shootstyle.name.empty()) shootstyle = Looks::GetStyle("shootstyle");
}

// ---- frame ----

void FPSInputController::Update() {
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  ScreenTexture* button = fireButton.get();
  buttonAlpha = ButtonAlpha();
  if (button) button->color = {1, 1, 1, buttonAlpha};
  if (conductor && conductor->gameover) {
    if (button) button->SetEnabled(false);
    // A drag cut short by the outcome must not keep turning the view behind the finish panel.
    if (FPSController* look = FPSmotor.get()) look->Aim({0, 0});
    return;
  }
  const auto touches = Input::touches();
  // After gameover has disabled the button, it returns only in a frame without touches.
  if (touches.empty() && button) button->SetEnabled(true);
  const bool blocked = MissionBlocksFiring(conductor);
  for (const Touch& touch : touches) {
    const bool onButton = button && button->HitTest(touch.position);
    if (!blocked && onButton && touch.phase == TouchPhase::Began) button->texture = btn_Textures[1];
    // Any finger's end restores the released image, so sliding off the button before lifting does
    // not leave it pressed.
    if (!blocked && button && touch.phase == TouchPhase::Ended) button->texture = btn_Textures[0];
    if (!blocked && onButton) {
      // A held finger asks every frame; the rifle's own timing limits the rate.
      if (GunHanddle* handler = gunHanddle.get()) handler->Shoot();
      firestatus = true;
      Prefs::SetInt(keys::Shoot, 1);
    }
    if (touch.phase == TouchPhase::Moved) {
      // This counts moved touches, not seconds: two moving fingers add 2 in one frame, and the
      // count reaching 25 sets the Aim key.
      movingTime += 1;
      if (movingTime >= 25) Prefs::SetInt(keys::Aim, 1);
    }
  }
  if (FPSController* look = FPSmotor.get()) look->mouseDirection = touchMove.OnDragDirection(true);
}

// ---- GUI pass ----

void FPSInputController::OnGUI() {
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  scale = {width / originalWidth, height / originalHeight, 1};
  const Matrix4x4 saved = GUI::matrix();
  GUI::matrix() = GUI::ReferenceCanvasMatrix(originalWidth, originalHeight);
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (!(conductor && conductor->gameover)) {
    // In the bottom corners of any screen, under the thumbs.
    GUI::color() = {1, 1, 1, buttonAlpha};
    GUI::Button(GUI::Anchored({originalWidth - 141, originalHeight - 171, 120, 140}, Anchor::BottomRight), "",
                shootstyle);  // decoration only
    const bool zoomPressed = GUI::Button(GUI::Anchored({30, 600, 120, 140}, Anchor::BottomLeft), "", zoomButton);
    GUI::color() = kWhite;
    if (zoomPressed) {
      if (GunHanddle* handler = gunHanddle.get()) {
        handler->Zoom();
        handler->ZoomAdjust(1);
      }
      Prefs::SetInt(keys::Zoom, 1);
    }
  }
  GUI::matrix() = saved;
}

void FPSInputController::RegisterNames(NameRegistry& names) {
  names.AddStatic("FPSInputController.firestatus", &firestatus);
  names.AddStatic("FPSInputController.movingTime", &movingTime);
  // The opacity belongs to an instance, unlike the two statics above, so the controller is looked
  // up through a function.
  names.AddLiveField("FPSInputController.buttonAlpha", [] { return World::Current().FindObjectOfType<FPSInputController>(); },
                     &FPSInputController::buttonAlpha);
  names.AddClass<FPSInputController>("FPSInputController");
}
