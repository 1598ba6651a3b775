#include "content/RifleAnimations.h"

namespace content {
namespace {

using rl::AnimationClip;
using rl::PartKey;
using rl::PartTrack;

// Euler x is pitch about +X; a negative pitch lifts the muzzle (+Z) upwards.
constexpr float kMuzzleUp = -1;

// The keys that carry a part resting at `rest` (root space) along with the body's keys, as if
// it hung on the body: the body turns about its own origin, so the part also swings round it.
PartTrack Carried(const PartTrack& body, std::string part, rl::Vector3 rest) {
  PartTrack carried{std::move(part), {}};
  for (const PartKey& key : body.keys)
    carried.keys.push_back({key.time, key.rotation, key.offset + key.rotation * rest - rest});
  return carried;
}

AnimationClip Idle() {
  // A slow figure-eight of a few millimetres and under a degree: held, not frozen.
  return {kRifleIdle, 4.0f, true,
          {PartTrack{"body",
                     {PartKey::Degrees(0.0f, {0, 0, 0}),
                      PartKey::Degrees(1.0f, {0.4f * kMuzzleUp, 0.3f, 0}, {0.002f, 0.003f, 0}),
                      PartKey::Degrees(2.0f, {0, 0, 0.2f}, {0, 0, 0}),
                      PartKey::Degrees(3.0f, {0.3f * kMuzzleUp, -0.3f, 0}, {-0.002f, 0.002f, 0}),
                      PartKey::Degrees(4.0f, {0, 0, 0})}}}};
}

AnimationClip Shoot() {
  // The kick is almost instant; the return to the aim takes the rest of the clip. The bolt
  // kicks with the receiver it sits in.
  const PartTrack body{"body",
                       {PartKey::Degrees(0.0f, {0, 0, 0}),
                        PartKey::Degrees(0.04f, {8 * kMuzzleUp, 0, 0.5f}, {0, 0.01f, -0.06f}),
                        PartKey::Degrees(0.12f, {3 * kMuzzleUp, 0, 0.2f}, {0, 0.004f, -0.02f}),
                        PartKey::Degrees(0.25f, {0, 0, 0})}};
  return {kRifleShoot, 0.25f, false, {body, Carried(body, "bolt", kBoltPivot)}};
}

AnimationClip Reload() {
  // The rifle rolls onto its side so the magazine well faces the player, then rolls back.
  const rl::Vector3 tilted{5 * kMuzzleUp, 0, 20};
  const PartTrack body{"body",
                       {PartKey::Degrees(0.0f, {0, 0, 0}), PartKey::Degrees(0.3f, tilted, {0, -0.02f, 0}),
                        PartKey::Degrees(1.2f, tilted, {0, -0.02f, 0}), PartKey::Degrees(1.5f, {0, 0, 0})}};
  return {kRifleReload, 1.5f, false,
          {body, Carried(body, "bolt", kBoltPivot),
           PartTrack{"magazine",
                     {PartKey::Degrees(0.0f, {0, 0, 0}), PartKey::Degrees(0.3f, {0, 0, 0}),
                      PartKey::Degrees(0.55f, {-10, 0, 0}, {0, -0.18f, 0.02f}),
                      PartKey::Degrees(0.9f, {-10, 0, 0}, {0, -0.18f, 0.02f}),
                      PartKey::Degrees(1.15f, {0, 0, 0}, {0, -0.01f, 0}), PartKey::Degrees(1.2f, {0, 0, 0}),
                      PartKey::Degrees(1.5f, {0, 0, 0})}}}};
}

AnimationClip Bolt(const BoltHand* hand) {
  // The handle sits on the right (+X): a positive roll about +Z lifts it.
  const rl::Vector3 up{0, 0, 65};
  const rl::Vector3 back{0, 0, -0.08f};
  AnimationClip clip{kRifleBolt, 0.8f, false,
                     {PartTrack{"bolt",
                                {PartKey::Degrees(0.0f, {0, 0, 0}), PartKey::Degrees(0.15f, up),
                                 PartKey::Degrees(0.35f, up, back), PartKey::Degrees(0.55f, up),
                                 PartKey::Degrees(0.7f, {0, 0, 0}), PartKey::Degrees(0.8f, {0, 0, 0})}},
                      PartTrack{"body",
                                {PartKey::Degrees(0.0f, {0, 0, 0}), PartKey::Degrees(0.35f, {1.5f * kMuzzleUp, 0, 3}),
                                 PartKey::Degrees(0.8f, {0, 0, 0})}}}};
  if (!hand) return clip;
  // The hand follows the knob wherever the bolt's track has it: it reaches the knob as the bolt
  // starts to turn, lifts, draws and pushes with it, and is back on the grip as the bolt is down.
  const PartTrack& bolt = clip.tracks[0];
  auto onKnob = [&](float time) {
    const PartKey pose = rl::SampleTrack(bolt, time);
    return hand->boltPivot + pose.offset + pose.rotation * hand->knob - hand->grip;
  };
  PartTrack reach{"body/hand_right", {PartKey::Degrees(0.0f, {0, 0, 0})}};
  for (const float time : {0.06f, 0.15f, 0.35f, 0.55f, 0.7f}) reach.keys.push_back(PartKey::Degrees(time, {0, 0, 0}, onKnob(time)));
  reach.keys.push_back(PartKey::Degrees(0.78f, {0, 0, 0}));
  clip.tracks.push_back(std::move(reach));
  return clip;
}

}  // namespace

std::vector<rl::AnimationClip> MakeRifleClips(const BoltHand* hand) { return {Idle(), Shoot(), Reload(), Bolt(hand)}; }

}  // namespace content
