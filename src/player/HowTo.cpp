/*
 * Steps the kill camera's preset at each press of a key.
 */
#include "player/HowTo.h"

#include "player/AS_ActionCamera.h"

using namespace rl;

void HowTo::OnGUI() {
  AS_ActionCamera* camera = AS_ActionCamera::Find();
  if (!camera || !Input::GetKeyDown(KeyCode::F)) return;
  camera->PresetIndex += 1;
  // With three presets, 2 is followed by -1, then 0.
  if (camera->PresetIndex >= static_cast<int>(camera->ActionPresets.size())) camera->PresetIndex = -1;
}
