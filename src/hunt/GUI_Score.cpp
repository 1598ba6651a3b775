/*
 * Puts the hunt's running score under a console name.
 */
#include "hunt/GUI_Score.h"

#include "platform/console/Names.h"

using namespace rl;

void GUI_Score::RegisterNames(NameRegistry& names) {
  names.AddStatic("GUI_Score.score", &score);
}
