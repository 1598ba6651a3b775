/*
 * Start overwrites whatever the scene gave number and Myself; no per-frame step follows.
 */
#include "animals/MenuEagle.h"

using namespace rl;

void MenuEagle::Start() {
  number = 1;
  Myself = &gameObject();
}

void MenuEagle::RegisterNames(NameRegistry& names) { names.AddField("MenuEagle.number", &MenuEagle::number); }
