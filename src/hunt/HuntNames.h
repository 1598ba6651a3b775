#pragma once
// Console names of the hunt's classes.

#include "platform/console/Names.h"

void RegisterHuntNames(rl::NameRegistry& names);
