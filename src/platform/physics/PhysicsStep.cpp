#include "platform/physics/PhysicsStep.h"

namespace rl {

// The physics world and the animation players are built next; until then a step moves nothing.

}  // namespace rl
