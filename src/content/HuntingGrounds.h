#pragma once
// The hunting scenes' grounds: terrain, water, trees and rocks, the sun (or moon), sky and fog,
// and the spot where the player stands with the eye camera.

#include "platform/Platform.h"

namespace content {

// Builds the grounds of the hunting scene `scene` ("Level1" … "Level9").
void BuildHuntingGrounds(rl::World& world, const std::string& scene);

// The player's spot: the middle of the grounds, where the ground is level.
inline constexpr float kPlayerSpotX = 300, kPlayerSpotZ = 300;

}  // namespace content
