/*
 * Registers the inherited loop flight and fall fields under this duck's own class name.
 */
#include "animals/Duck_ControllerNew.h"

void Duck_ControllerNew::RegisterNames(rl::NameRegistry& names) { RegisterFieldsOf<Duck_ControllerNew>(names, "Duck_ControllerNew"); }
