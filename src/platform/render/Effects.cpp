/*
 * Turns looks into short-lived particles, one centre mark and an edge flash, then ages them until
 * they vanish. Bursts and puffs share one spawning routine and one particle list, but each
 * advances its own seed. Step moves particles by game seconds and fades the mark and edge by real
 * seconds; the reading methods derive opacity and scale from the ages it leaves. Holding the edge
 * lasts for a single Step, so it must be asked for again before the next one.
 */
#include "platform/render/Effects.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Services.h"

namespace rl {

// ---- particles ----

float Particle::opacity() const {
  const float u = std::clamp(age / life, 0.0f, 1.0f);
  return (1 - u) * (1 - u);  // most of the fade early: a puff thins quickly and lingers faintly
}

float Particle::width() const { return size * (1 + growth * std::clamp(age / life, 0.0f, 1.0f)); }

// ---- showing ----

float ScreenEffects::Random01(std::uint32_t& seed) {
  // The same bursts on every run: the engine's own sequence, not the game's random numbers, so a
  // puff never changes what the animals draw.
  seed ^= seed << 13;
  seed ^= seed >> 17;
  seed ^= seed << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(seed >> 8) / 16777216.0f;
}

void ScreenEffects::Burst(const BurstLook& look, Vector3 point, Vector3 normal, bool counted) {
  if (counted) {
    bursts_ += 1;
    lastBurst_ = look.name;
    lastBurstPoint_ = point;
  }
  Spawn(look, point, normal, Vector3(0), seed_);
}

void ScreenEffects::Puff(const BurstLook& look, Vector3 point, Vector3 direction, Vector3 drift) {
  puffs_ += 1;
  Spawn(look, point, direction, drift, puffSeed_);
}

void ScreenEffects::Spawn(const BurstLook& look, Vector3 point, Vector3 normal, Vector3 drift, std::uint32_t& seed) {
  auto Random01 = [&seed] { return ScreenEffects::Random01(seed); };
  // A zero-length normal cannot be normalised, so the burst goes straight up instead.
  if (glm::dot(normal, normal) < 1e-12f) normal = Vector3(0, 1, 0);
  normal = glm::normalize(normal);
  // Two directions across the surface, for the spread.
  const Vector3 helper = std::abs(normal.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  // The helper is never near parallel to the normal, which would leave a cross product too short
  // to normalise.
  const Vector3 across = glm::normalize(glm::cross(helper, normal));
  const Vector3 along = glm::cross(normal, across);
  for (int i = 0; i < look.count; ++i) {
    const float turn = 6.2831853f * Random01();
    // The square root keeps particles from crowding round the normal: a draw of 0.25 already gives
    // half the widest tilt. With spread 0.5 the widest is 45 degrees.
    const float tilt = look.spread * 1.5707963f * std::sqrt(Random01());
    const Vector3 way = normal * std::cos(tilt) + (across * std::cos(turn) + along * std::sin(turn)) * std::sin(tilt);
    Particle p;
    p.position = point + normal * 0.02f;
    p.velocity = way * look.speed * (0.35f + 0.9f * Random01());
    p.drift = drift;
    const float shade = 1 + look.colourVariation * (2 * Random01() - 1);
    p.colour = {std::clamp(look.colour.r * shade, 0.0f, 1.0f), std::clamp(look.colour.g * shade, 0.0f, 1.0f),
                std::clamp(look.colour.b * shade, 0.0f, 1.0f), look.colour.a};
    p.size = look.size * (0.6f + 0.8f * Random01());
    p.growth = look.growth;
    p.drag = look.drag;
    p.gravity = look.gravity;
    p.life = std::max(0.05f, look.life * (0.7f + 0.6f * Random01()));
    particles_.push_back(p);
  }
  // New particles join at the back, so the front holds the oldest: 1990 plus a burst of 24 drops
  // the first 14.
  if (particles_.size() > kMostParticles)
    particles_.erase(particles_.begin(), particles_.begin() + static_cast<long>(particles_.size() - kMostParticles));
}

void ScreenEffects::Mark(const MarkLook& look) {
  marks_ += 1;
  lastMark_ = look.name;
  mark_ = look;
  markShown_ = true;
  markAge_ = 0;
}

void ScreenEffects::FlashEdge(Color colour, float strength, float fadeSeconds) {
  edgeFlashes_ += 1;
  edgeColour_ = colour;
  edgeStrength_ = std::min(1.0f, edgeStrength_ + std::max(0.0f, strength));
  // The rate comes from the summed strength, so it must follow the sum: 0.4 left plus 0.5 over 0.3
  // seconds fades at 3 a second.
  edgeFadePerSecond_ = edgeStrength_ / std::max(0.01f, fadeSeconds);
  edgeHeld_ = true;  // the frame it starts counts whole
}

void ScreenEffects::HoldEdge() { edgeHeld_ = true; }

// ---- running ----

void ScreenEffects::Step(float gameSeconds, float realSeconds) {
  if (gameSeconds > 0) {
    for (Particle& p : particles_) {
      p.age += gameSeconds;
      // Only the speed relative to the drift decays, and the exponential makes that decay
      // independent of frame length: drag 2 leaves about 37% after half a second.
      p.velocity = p.drift + (p.velocity - p.drift) * std::exp(-p.drag * gameSeconds);
      p.velocity.y -= p.gravity * gameSeconds;
      p.position += p.velocity * gameSeconds;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  }
  if (markShown_) {
    markAge_ += realSeconds;
    if (markAge_ >= mark_.fadeIn + mark_.hold + mark_.fadeOut) markShown_ = false;
  }
  if (!edgeHeld_) edgeStrength_ = std::max(0.0f, edgeStrength_ - edgeFadePerSecond_ * realSeconds);
  edgeHeld_ = false;
}

void ScreenEffects::Clear() {
  particles_.clear();
  markShown_ = false;
  edgeStrength_ = 0;
  edgeHeld_ = false;
}

// ---- reading ----

float ScreenEffects::markOpacity() const {
  if (!markShown_) return 0;
  if (markAge_ < mark_.fadeIn) return std::max(0.15f, markAge_ / mark_.fadeIn);  // the first frame already shows it
  const float fading = markAge_ - mark_.fadeIn - mark_.hold;
  if (fading <= 0) return 1;
  return std::clamp(1 - fading / std::max(0.01f, mark_.fadeOut), 0.0f, 1.0f);
}

float ScreenEffects::markScale() const {
  if (!markShown_) return 1;
  // With a fade-in of 0.04 and a hold of 0.1, age 0.07 gives settle 0.5 and a scale of 1.075.
  const float settle = std::clamp(1 - markAge_ / (mark_.fadeIn + mark_.hold), 0.0f, 1.0f);
  return 1 + 0.3f * settle * settle;
}

ScreenEffects& Effects() { return ServiceLocator::Get<ScreenEffects>(); }

}  // namespace rl
