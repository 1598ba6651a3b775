#pragma once
// Models built in code as hierarchies of named parts, so they can be animated part by part.

#include <string>

#include "platform/Platform.h"
#include "platform/render/Rendering.h"

namespace content {

// The colours and build of a four-legged animal.
struct AnimalLook {
  rl::Color coat{0.45f, 0.33f, 0.22f, 1};
  rl::Color belly{0.70f, 0.60f, 0.45f, 1};
  rl::Color dark{0.18f, 0.13f, 0.10f, 1};  // hooves, nose, ear tips
  float length = 1.6f;                      // nose to tail, world units
  float shoulder = 1.1f;                    // height at the shoulder
  bool antlers = false;
};

// A four-legged animal of about a dozen parts: body, chest, neck, head, snout, ears, four legs
// and a tail, each its own object under the returned root (named `name`).
rl::GameObject* BuildQuadruped(rl::World& world, rl::Transform* parent, const std::string& name,
                               const AnimalLook& look, rl::Vector3 position, float yawDegrees);

}  // namespace content
