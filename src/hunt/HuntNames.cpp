/*
 * Gives the console one table of the hunt's values, each under a "Class.field" string. Statics go
 * in by their own address, while the conductor's fields go in as a member pointer together with
 * the address of the shared Instance reference. Only addresses are passed here and no value is
 * read, so the call needs no running hunt.
 */
#include "hunt/HuntNames.h"

#include "hunt/Coins.h"
#include "hunt/DragonCounter.h"
#include "hunt/GUI_Controller.h"
#include "hunt/GUI_Score.h"
#include "hunt/LoadingImage.h"
#include "hunt/PlayerHealth.h"

void RegisterHuntNames(rl::NameRegistry& names) {
  names.AddStatic("GUI_Controller.timerstop", &GUI_Controller::timerstop);
  // hint and time_Limit are references to the hand-over's variables, so these addresses are those
  // of the variables a menu writes.
  names.AddStatic("GUI_Controller.hint", &GUI_Controller::hint);
  names.AddStatic("GUI_Controller.time_Limit", &GUI_Controller::time_Limit);
  // Points at the reference itself, not at the conductor it holds now. Awake puts a new conductor
  // into Instance for each hunt, so an object's address taken here would go stale with the next
  // scene.
  auto* conductor = &GUI_Controller::Instance;
  names.AddInstanceField("GUI_Controller.start", conductor, &GUI_Controller::start);
  names.AddInstanceField("GUI_Controller.gameover", conductor, &GUI_Controller::gameover);
  names.AddInstanceField("GUI_Controller.paused", conductor, &GUI_Controller::paused);
  names.AddInstanceField("GUI_Controller.missionsuccess", conductor, &GUI_Controller::missionsuccess);
  names.AddInstanceField("GUI_Controller.missionfailed", conductor, &GUI_Controller::missionfailed);
  names.AddInstanceField("GUI_Controller.a", conductor, &GUI_Controller::a);
  names.AddInstanceField("GUI_Controller.timeCount", conductor, &GUI_Controller::timeCount);
  names.AddInstanceField("GUI_Controller.headbonus", conductor, &GUI_Controller::headbonus);
  names.AddInstanceField("GUI_Controller.otherbonus", conductor, &GUI_Controller::otherbonus);
  names.AddInstanceField("GUI_Controller.enemyreward", conductor, &GUI_Controller::enemyreward);
  names.AddInstanceField("GUI_Controller.bonus", conductor, &GUI_Controller::bonus);
  names.AddInstanceField("GUI_Controller.total", conductor, &GUI_Controller::total);
  names.AddInstanceField("GUI_Controller.earn", conductor, &GUI_Controller::earn);
  names.AddInstanceField("GUI_Controller.level", conductor, &GUI_Controller::level);
  names.AddInstanceField("GUI_Controller.savedlevel", conductor, &GUI_Controller::savedlevel);

  names.AddStatic("DragonCounter.killedanimals", &DragonCounter::killedanimals);
  names.AddStatic("DragonCounter.headshoots", &DragonCounter::headshoots);
  names.AddStatic("DragonCounter.bodyshoots", &DragonCounter::bodyshoots);
  // Also a reference into the hand-over; the three kill counts above it are the counter's own and
  // return to 0 in its Start.
  names.AddStatic("DragonCounter.totalanimals", &DragonCounter::totalanimals);
  names.AddStatic("Coins.earning", &Coins::earning);
  names.AddStatic("GUI_Score.score", &GUI_Score::score);
  names.AddStatic("PlayerHealth.playerhealth", &PlayerHealth::playerhealth);
  names.AddStatic("LoadingImage.loadingstart", &LoadingImage::loadingstart);
}
