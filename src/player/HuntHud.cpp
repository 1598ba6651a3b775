#include "player/HuntHud.h"

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"
#include "player/AS_ActionCamera.h"
#include "player/Gun.h"
#include "player/GunHanddle.h"

using namespace rl;

void HuntHud::LateUpdate() {
  GunHanddle* handler = GunHanddle::Instance.get();
  const Gun* gun = handler ? handler->CurrentGun.get() : nullptr;
  if (UIText* rounds = roundstext.get()) rounds->text = gun ? std::to_string(gun->Clip) : "-";
  if (UIText* zoom = zoomtext.get()) zoom->text = Gun::PowerText(gun ? gun->CurrentPower() : 1);

  // The scope's mask is up while the rifle is zoomed in a running hunt (it is not drawn once the
  // hunt is decided).
  const GUI_Controller* conductor = GUI_Controller::Instance.get();
  const bool scopeUp = gun && gun->Zooming && !(conductor && conductor->gameover);
  if (scopeUp != slim) Lay(scopeUp);

  // The kill camera's picture is the player's reward: nothing of the HUD crosses it.
  const AS_ActionCamera* killCamera = AS_ActionCamera::Find();
  if (GameObject* holder = readouts.get()) {
    const bool show = !(killCamera && killCamera->InAction);
    if (holder->activeSelf() != show) holder->SetActive(show);
  }
}

void HuntHud::Lay(bool slimNow) {
  slim = slimNow;
  for (const Readout& r : layout) {
    if (UIImage* box = r.box.get()) box->gameObject().SetActive(!slim);
    const Anchor anchor = slim ? r.slimAnchor : r.boxedAnchor;
    if (UIText* caption = r.caption.get()) {
      caption->rect = slim ? r.slimCaption : r.boxedCaption;
      caption->anchor = anchor;
    }
    if (UIText* value = r.value.get()) {
      value->rect = slim ? r.slimValue : r.boxedValue;
      value->anchor = anchor;
    }
  }
}

void HuntHud::RegisterNames(NameRegistry& names) {
  names.AddLiveField("HuntHud.slim", [] { return World::Current().FindObjectOfType<HuntHud>(); }, &HuntHud::slim);
}
