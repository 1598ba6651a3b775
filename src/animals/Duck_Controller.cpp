/*
 * Registers the inherited walk and fall fields under this duck's own class name.
 */
#include "animals/Duck_Controller.h"

void Duck_Controller::RegisterNames(rl::NameRegistry& names) { RegisterFieldsOf<Duck_Controller>(names, "Duck_Controller"); }
