#pragma once
// Noise for the art generators: whole-number hashing and lattice noise that repeats.
//
// Every function is pure: the same arguments give the same value on every run, so a generator
// built on them gives the same bytes for the same recipe.
//
// Index: Hashing · Tiling noise (2D) · Space noise (3D)

#include <cstdint>

#include "platform/math/Math.h"

namespace art {

// --- Hashing ---

// A well-mixed 32-bit hash of a lattice point and a seed.
std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed);
// The hash as a number in [0, 1).
float HashUnit(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed);

// --- Tiling noise (2D) ---

// The kinds of lattice noise a texture layer may use.
enum class NoiseKind {
  Value,     // a random height at each lattice point, smoothly blended
  Gradient,  // a random slope at each lattice point (smoother, fewer blocky features)
};

// Noise at p (in lattice cells) whose lattice repeats every `period` cells on both axes, so a
// picture sampling p over [0, period) tiles seamlessly. Value in [0, 1].
float TilingNoise(NoiseKind kind, rl::Vector2 p, int period, std::uint32_t seed);

// Octaves of tiling noise: octave i has period `period << i` and weight persistence^i, sampled at
// u * (period << i) for u in [0, 1)². Normalised to [0, 1].
float TilingOctaves(NoiseKind kind, rl::Vector2 u, int period, int octaves, float persistence,
                    std::uint32_t seed);

// --- Space noise (3D) ---

// Value noise at p (in lattice cells), in [0, 1].
float SpaceNoise(rl::Vector3 p, std::uint32_t seed);
// Octaves of space noise: octave i at frequency 2^i, weight persistence^i; normalised to [0, 1].
float SpaceOctaves(rl::Vector3 p, int octaves, float persistence, std::uint32_t seed);

}  // namespace art
