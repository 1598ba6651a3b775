/*
 * Watches the shared health once a frame, first to feel a fall as a bite and then to fail the
 * running hunt at zero, so that the fall which kills is still felt.
 */
#include "hunt/PlayerHealth.h"

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"
#include "platform/render/Effects.h"
#include "platform/store/Prefs.h"
#include "progress/Keys.h"

using namespace rl;

namespace {
constexpr Color kBloodRed{0.78f, 0.02f, 0.02f, 0.85f};
constexpr float kFlashPerBite = 0.6f;   // a second bite soon after the first shows stronger
constexpr float kFlashFadeSeconds = 0.5f;
}  // namespace

void PlayerHealth::Start() {
  playerhealth = 100;
  healthSeen_ = playerhealth;
  bitten_ = false;
}

void PlayerHealth::Update() {
  FeelBites();
  GUI_Controller* conductor = GUI_Controller::Instance.get();
  // The gameover test keeps zero health from asking for a failure in the hint phase or after an
  // outcome.
  if (playerhealth > 0 || !conductor || conductor->gameover) return;
  conductor->missionsuccess = false;
  conductor->completeLevel("failed");
}

void PlayerHealth::FeelBites() {
  // Health of 100, 99, 98, 98, 97 over five frames flashes at 99, holds the edge at 98, ends the
  // bite on the repeated 98 and flashes again at 97.
  const bool bitten = playerhealth < healthSeen_;
  healthSeen_ = playerhealth;
  if (bitten && !bitten_) {
    Effects().FlashEdge(kBloodRed, kFlashPerBite, kFlashFadeSeconds);
    if (Prefs::GetInt(keys::FX) == 1)
      if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(bitesound);
  } else if (bitten) {
    Effects().HoldEdge();
  }
  bitten_ = bitten;
}

void PlayerHealth::RegisterNames(NameRegistry& names) {
  names.AddStatic("PlayerHealth.playerhealth", &playerhealth);
  names.Add("effects.bites", [] { return FormatValue(Effects().edgeFlashes()); });
  names.Add("effects.edge", [] { return FormatValue(Effects().edgeStrength()); });
}
