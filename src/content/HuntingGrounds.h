#pragma once
// The hunting scenes' grounds: terrain, water, trees and rocks, the sun (or moon), sky and fog,
// and the spot where the player stands with the eye camera.

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace content {

// Builds the grounds of the hunting scene `scene` ("Level1" … "Level9"). No tree or rock stands
// in the `clearings` (world X, Z and a radius each), which the scene keeps for its animals.
// Day grounds keep a moon switched off for the set-ups' night rows ("moonlight").
void BuildHuntingGrounds(rl::World& world, const std::string& scene, const std::vector<rl::Vector3>& clearings = {});

// The player's starting turn (yaw, degrees) on the grounds of `scene`; 0 for a scene without.
float HuntingGroundsFacing(const std::string& scene);

// The player's spot: the middle of the grounds, where the ground is level.
inline constexpr float kPlayerSpotX = 300, kPlayerSpotZ = 300;
// The ground is level within this distance of the player's spot: the animals keep to it.
inline constexpr float kOpenGroundRadius = 100;

}  // namespace content
