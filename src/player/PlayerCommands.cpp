/*
 * Points the player's view at a world position for the console's aim command. The direction is
 * turned into yaw and pitch within the look controller's own frame and stored there, and the
 * command then runs one frame so that the look takes them up.
 */
#include "player/PlayerCommands.h"

#include <cmath>
#include <cstdlib>

#include "platform/render/Rendering.h"
#include "player/FPSController.h"

using namespace rl;

// The yaw and pitch are handed to the look controller as its carried angles, so the next
// frame's look applies them, with its own clamps.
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
  const Transform* parent = look->transform().parent();
  // This is the view's rotation at yaw and pitch 0; its inverse brings the world direction into
  // the frame those angles are measured in.
  const Quaternion frame = (parent ? parent->rotation() : Quaternion(1, 0, 0, 0)) * look->originalRotation;
  const Vector3 direction = glm::inverse(frame) * (target - from);
  if (glm::length(direction) < 1e-4f) {
    *error = "the point is where the eye is";
    return false;
  }
  const Vector3 d = glm::normalize(direction);
  // Straight ahead (0, 0, 1) gives yaw 0 and (1, 0, 0) gives 90.
  look->rotationXtemp = glm::degrees(std::atan2(d.x, d.z));
  // Rounding can push d.y just past 1, where asin has no result.
  look->rotationYtemp = glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)));
  // A drag left from earlier would otherwise shift the new aim.
  look->mouseDirection = {0, 0};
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
