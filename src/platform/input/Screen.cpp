/*
 * Reads the screen's size from the ScreenSize that ServiceLocator returns.
 */
#include "platform/input/Screen.h"

#include "platform/core/Services.h"

namespace rl::Screen {
int width() { return ServiceLocator::Get<ScreenSize>().width; }
int height() { return ServiceLocator::Get<ScreenSize>().height; }
}  // namespace rl::Screen
