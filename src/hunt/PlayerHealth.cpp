/*
 * Refills the static health when the component starts, since a static outlives its scene, and then
 * polls it on each update to end the hunt as failed.
 */
#include "hunt/PlayerHealth.h"

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"

using namespace rl;

void PlayerHealth::Start() { playerhealth = 100; }

void PlayerHealth::Update() {
  GUI_Controller* conductor = GUI_Controller::Instance.get();
  if (playerhealth > 0 || !conductor || conductor->gameover) return;
  conductor->missionsuccess = false;
  conductor->completeLevel("failed");
}

void PlayerHealth::RegisterNames(NameRegistry& names) {
  names.AddStatic("PlayerHealth.playerhealth", &playerhealth);
}
