#pragma once
// Short answers to what the player does, drawn over the scene: bursts of small particles where
// a shot struck, a mark at the screen's centre when a shot hits, and a flash round the screen's
// edge. Game code says what to show and how it looks; the engine steps them every frame and
// drops them when a scene opens. Headless runs keep the same state and draw nothing, so the
// console reads what a player would have seen.
//
// Particles live in game time (slow motion slows them, a pause holds them in the air); the mark
// and the edge live in real time, since they speak to the player rather than to the world.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace rl {

// ---- looks (game data) ----

// How one kind of burst looks and moves.
struct BurstLook {
  std::string name;          // the kind, as the console reports it ("dust")
  Color colour{1, 1, 1, 1};  // at birth; alpha is the particles' opacity
  float colourVariation = 0.1f;  // each particle a little lighter or darker, by up to this share
  int count = 24;            // particles in one burst
  float size = 0.12f;        // world units across at birth
  float growth = 1;          // a particle grows to (1 + growth) times its size by the end of its life
  float speed = 3;           // units a second out of the surface
  float spread = 0.5f;       // 0: straight along the normal; 1: anywhere over the half-sphere
  float gravity = 9.8f;      // units a second², downward
  float drag = 2;            // how quickly the air slows them, a second⁻¹
  float life = 0.8f;         // seconds; each particle lives from 70% to 130% of it
};

// The mark at the screen's centre: an X of four strokes that leave the middle open.
struct MarkLook {
  std::string name;            // "head", "body"
  Color colour{1, 1, 1, 1};
  Color edge{0, 0, 0, 0.6f};   // a thin dark rim, so the mark reads on snow and sky
  float arm = 16;              // from the centre to a stroke's outer end, points of a 768-high screen
  float gap = 6;               // from the centre to a stroke's inner end
  float thickness = 2.5f;
  float fadeIn = 0.04f, hold = 0.1f, fadeOut = 0.25f;  // seconds
};

// ---- state ----

struct Particle {
  Vector3 position, velocity;
  Vector3 drift{0, 0, 0};  // the air's own motion, which the drag brings the particle to (the wind)
  Color colour;
  float size, growth, drag, gravity;
  float age = 0, life = 1;
  float opacity() const;  // full at birth, fading to nothing at the end of its life
  float width() const;    // grown with its age
};

class ScreenEffects {
 public:
  // Showing
  // A burst at `point` of a surface facing `normal`. `counted` false: more of an event already
  // counted (the bits that fly with a puff).
  void Burst(const BurstLook& look, Vector3 point, Vector3 normal, bool counted = true);
  // A puff that is not a strike (the shot's flash and smoke at the muzzle): its particles leave
  // `point` around `direction` and drift with `drift` once the air has slowed them. Counted
  // apart from the bursts, and drawn from a random sequence of its own, so a shot's smoke never
  // changes the bursts that follow.
  void Puff(const BurstLook& look, Vector3 point, Vector3 direction, Vector3 drift = {0, 0, 0});
  void Mark(const MarkLook& look);  // the mark on screen, from its start (one mark at a time)
  // Adds `strength` (what remains of an earlier flash stays: the sum goes up to 1) of `colour`
  // round the edge, which then fades to nothing over `fadeSeconds`.
  void FlashEdge(Color colour, float strength, float fadeSeconds);
  void HoldEdge();  // the edge does not fade in this frame (what caused it goes on)

  // Running
  void Step(float gameSeconds, float realSeconds);  // once a frame, after the frame's updates
  void Clear();  // a scene opens: what shows goes; the counts stay

  // Reading
  const std::vector<Particle>& particles() const { return particles_; }
  int bursts() const { return bursts_; }                    // since the engine began
  int puffs() const { return puffs_; }                      // since the engine began
  const std::string& lastBurst() const { return lastBurst_; }  // "" before the first
  Vector3 lastBurstPoint() const { return lastBurstPoint_; }
  int marks() const { return marks_; }
  const std::string& lastMark() const { return lastMark_; }
  bool markShown() const { return markShown_; }
  const MarkLook& mark() const { return mark_; }
  float markOpacity() const;  // 0 when no mark shows
  float markScale() const;    // a mark starts a little larger and settles
  int edgeFlashes() const { return edgeFlashes_; }
  Color edgeColour() const { return edgeColour_; }
  float edgeStrength() const { return edgeStrength_; }  // 0 to 1

  static constexpr std::size_t kMostParticles = 2000;  // the oldest go first beyond this

 private:
  static float Random01(std::uint32_t& seed);
  void Spawn(const BurstLook& look, Vector3 point, Vector3 normal, Vector3 drift, std::uint32_t& seed);

  std::vector<Particle> particles_;
  std::uint32_t seed_ = 0x2545f491u, puffSeed_ = 0x6b43a9b5u;
  int bursts_ = 0, puffs_ = 0, marks_ = 0, edgeFlashes_ = 0;
  std::string lastBurst_, lastMark_;
  Vector3 lastBurstPoint_{0, 0, 0};
  MarkLook mark_;
  bool markShown_ = false;
  float markAge_ = 0;
  Color edgeColour_{1, 0, 0, 1};
  float edgeStrength_ = 0, edgeFadePerSecond_ = 2;
  bool edgeHeld_ = false;
};

// The running engine's effects.
ScreenEffects& Effects();

}  // namespace rl
