#pragma once
// The shooting range's targets: practice boards whose head and body are hit zones (registered
// as the prefab "target"), steel plates that a shot knocks over and that stand up again, and
// straw deer that take damage and fall as ragdolls.

#include <string>

#include "platform/Platform.h"

namespace content {

// Builds a target standing on the origin (move the returned root to place it). Both zones sit
// on child objects named `name`, as an animal's body and head do, so the animals' shared
// body-hit name matches this target when its body is struck.
rl::GameObject* BuildPracticeTarget(rl::World& world, const std::string& name);

// A steel plate (named `name`) standing loose on a stand's ledge at the origin, facing +Z; a
// shot topples it and the stand's DummyTarget puts it back five seconds later.
rl::GameObject* BuildKnockOverPlate(rl::World& world, const std::string& name);

// The ragdoll a straw deer falls as: the deer's parts as loose bodies held together by ball
// joints, under an inactive root (a template for Status to copy).
rl::GameObject* BuildStrawDeerRagdoll(rl::World& world);

// A straw deer (root named `name`) standing at the origin, facing +Z, with 100 points: a head
// shot takes them all, a body shot half. When they run out it falls as a copy of `ragdoll`.
rl::GameObject* BuildStrawDeer(rl::World& world, const std::string& name, rl::GameObject* ragdoll);

}  // namespace content
