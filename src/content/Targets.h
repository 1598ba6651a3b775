#pragma once
// Practice targets: a post carrying an animal-shaped cut-out whose head and body are hit
// zones, for ranges and tests. Registered as the prefab "target".

#include <string>

#include "platform/Platform.h"

namespace content {

// Builds a target standing on the origin (move the returned root to place it). Both zones sit
// on child objects named `name`, as an animal's body and head do, so the animals' shared
// body-hit name matches this target when its body is struck.
rl::GameObject* BuildPracticeTarget(rl::World& world, const std::string& name);

}  // namespace content
