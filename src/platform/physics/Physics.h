#pragma once
// The physics world: colliders, rigid bodies, ball joints, the first-person capsule, ray casts
// and contacts, on Bullet underneath (its headers stay inside the layer). Including this header
// brings every part; each part has its own header and source file.
//
// Index
//   Collider.h           Collider, a shape on a scene object; static unless its object has a Rigidbody
//                          BoxCollider, SphereCollider, CapsuleCollider, TerrainCollider
//   Rigidbody.h          Rigidbody, mass and motion for its object's colliders; dynamic or kinematic
//   BallJoint.h          BallJoint, pins a body to another (or to the world) at a point it swings about
//   CharacterController.h  the player's upright capsule, moved by Move() with collide-and-slide
//   Raycast.h            Physics::Raycast, RaycastAll, RaycastDown (which may leave out a body's own colliders)
//   this file            Contact (what OnContact receives), the world's settings, the engine's step
//
// Sources: PhysicsWorld.cpp (membership and the step), Colliders.cpp, TerrainCollider.cpp (the
// ground's height field), Rigidbody.cpp, BallJoint.cpp, Contacts.cpp, CharacterController.cpp,
// Raycast.cpp; PhysicsWorld.h is the layer's own (it brings Bullet).
//
// Timing: components join and leave the world in OnEnable/OnDisable; the shapes are built at
// the next step or query, so a recipe may set a collider's values after AddComponent. Before
// each step, static and kinematic poses are read from the transforms; after it, dynamic bodies
// write theirs back. Queries see the world as of the last step (Physics::SyncTransforms reads
// the transforms now). A joint joins at the step once both its bodies are in the world, its
// pivot taken from the poses of that moment, and leaves while either is away (disabled,
// destroyed or rebuilt for a changed collider).

#include "platform/math/Math.h"
#include "platform/physics/BallJoint.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Raycast.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

class GameObject;

// ---- contacts ----

// Sent to every enabled component of both objects on the step two colliders begin touching.
struct Contact {
  GameObject* other = nullptr;  // the object touched
  Vector3 point{0, 0, 0};       // a world point of the contact
  Vector3 normal{0, 0, 0};      // from the other object towards this one (unit)
  float relativeSpeed = 0;      // metres per second the two closed in at, just before the step
};

// ---- the world ----

namespace Physics {
// World settings
Vector3 gravity();
void SetGravity(Vector3 metresPerSecond2);  // −9.81 Y until set
// Reads every static and kinematic pose from its transform now (the step does it itself).
void SyncTransforms();
int collisionObjectCount();  // Bullet objects in the world: one per body, static collider or trigger
}  // namespace Physics

// The engine advances the world by one fixed step of `seconds`, after that step's FixedUpdate calls.
void StepPhysics(float seconds);

}  // namespace rl
