#include "hunt/DragonCounter.h"

#include "hunt/GUI_Controller.h"
#include "platform/console/Names.h"

using namespace rl;

void DragonCounter::Start() {
  totalkilled = 0;
  headshoots = 0;
  bodyshoots = 0;
  killedanimals = 0;
}

void DragonCounter::Update() {
  totalkilled = headshoots + bodyshoots;
  // Stags count towards the first test, other animals towards the second. The second is "at
  // least", not "exactly": two deaths in one frame must not step past the target unnoticed.
  const bool won = totalkilled >= totalanimals || killedanimals >= totalanimals;
  if (won && !GUI_Controller::timerstop) {
    GUI_Controller::timerstop = true;  // the time bonus counts from the last kill
    if (!waiting_) {
      waiting_ = true;
      StartRoutine(waitcomplete());
    }
  }
}

Routine DragonCounter::waitcomplete() {
  co_await Wait(2.0f);
  GUI_Controller* conductor = GUI_Controller::Instance.get();
  // A failure during the wait stands: the hunt already has its outcome.
  if (!conductor || conductor->decided()) co_return;
  conductor->completeLevel("success");
  conductor->missionsuccess = true;
}

void DragonCounter::RegisterNames(NameRegistry& names) {
  names.AddStatic("DragonCounter.killedanimals", &killedanimals);
  names.AddStatic("DragonCounter.headshoots", &headshoots);
  names.AddStatic("DragonCounter.bodyshoots", &bodyshoots);
  names.AddStatic("DragonCounter.totalanimals", &totalanimals);
}
