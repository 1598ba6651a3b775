#include "player/PlayerCommands.h"

#include <cmath>
#include <cstdlib>

#include "platform/render/Rendering.h"
#include "player/FPSController.h"

using namespace rl;

// The look turns in the frame `aim` runs, through its own carried yaw and pitch, so the clamps,
// the sway and the eye's place on the body are all allowed for there.
bool AimPlayerAt(Vector3 target, std::string* error) {
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
    *error = "the point must be finite";
    return false;
  }
  FPSController* look = FPSController::Instance.get();
  if (!look) {
    *error = "there is no player look in this scene";
    return false;
  }
  Camera* eye = look->FPSCamera.get();
  const Vector3 from = eye ? eye->transform().position() : look->transform().position();
  if (glm::length(target - from) < 1e-4f) {
    *error = "the point is where the eye is";
    return false;
  }
  look->AimAt(target);
  return true;
}

void RegisterPlayerCommands(CommandTable& commands) {
  commands.Add("aim", {"aim X Y Z", 3, 3, [](CommandCall& call) {
                         Vector3 at;
                         if (!call.Number(1, at.x) || !call.Number(2, at.y) || !call.Number(3, at.z)) return false;
                         std::string error;
                         if (!AimPlayerAt(at, &error)) return call.Fail(error);
                         call.RunFrames(1);
                         return true;
                       }});
}
