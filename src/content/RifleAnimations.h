#pragma once
// The rifle's clips: what the first-person rifle model plays while the player hunts.
//
// Every rifle model has parts named "body" (the stock, receiver and barrel, muzzle along +Z),
// "bolt" (its handle on the right, +X, side) and "magazine" (below the receiver); the clips move
// only those, so any rifle plays them. The bolt rides in the receiver: where the body kicks or
// rolls, the bolt goes with it.

#include <vector>

#include "platform/anim/Animation.h"

namespace content {

// Where the bolt turns, in the root's space (the body's rest is the root's origin): on the bore
// line, above the trigger. The clips that move the body carry the bolt along with it.
inline constexpr rl::Vector3 kBoltPivot{0, 0.030f, 0.02f};

// The clip names, as the rifle code plays them.
inline constexpr const char* kRifleIdle = "Idle";      // looping, a breathing sway of the body
inline constexpr const char* kRifleShoot = "Shoot";    // 0.25 s recoil: the muzzle kicks up and back
inline constexpr const char* kRifleReload = "Reload";  // 1.5 s: the magazine drops out and goes back in
inline constexpr const char* kRifleBolt = "Bolt";      // 0.8 s: the bolt turns up, back, forward, down

// The right hand of a drawn rifle ("body/hand_right") and the bolt it works: where the hand
// rests on the grip (body space), where the bolt turns (its pivot, body space) and where its
// knob is on the bolt (bolt space, at rest).
struct BoltHand {
  rl::Vector3 grip{0, 0, 0};
  rl::Vector3 boltPivot{0, 0, 0};
  rl::Vector3 knob{0, 0, 0};
};

// Idle, Shoot, Reload and Bolt; each that ends starts and ends at the rest pose. With a hand,
// the bolt clip also moves the hand from the grip to the knob, works the bolt with it and
// brings it back.
std::vector<rl::AnimationClip> MakeRifleClips(const BoltHand* hand = nullptr);

}  // namespace content
