#pragma once
// The renderer's shader bodies (no #version line: GlShader puts the dialect's preamble first).
// Each body compiles as GLSL 3.30 core and as GLSL ES 3.00: explicit `out` variables and
// attribute locations, `texture()` only, float literals written as floats.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rl::gl {

// ---- colour spaces ----

// GLSL functions every scene pass puts before its own body: ToLinear(srgb) and
// ToDisplay(linear), the latter tone-mapping to the sRGB the window shows.
std::string_view ColourFunctions();

// ---- scene passes ----

struct ShaderPair {
  std::string_view label;     // for messages
  std::string_view vertex, fragment;
};

// Per-vertex attributes 0–2 (position, normal, colour); per-instance 3–6 (model matrix
// columns) and 7 (the renderer's colour).
ShaderPair SurfaceShader();  // Lit, Foliage, Glossy and Unlit surfaces lit per vertex (the low tier), fogged
ShaderPair PixelLitShader(int tier);  // the same lit per pixel, with the sun's shadow map (tier 2 medium, 3 high)
ShaderPair TerrainShader(int tier);   // the ground's splatted layers: per vertex (1), per pixel with the shadow map (2, 3)
ShaderPair ShadowShader();    // depth from the sun, for the shadow map
ShaderPair SmoothingShader();  // the post-process that smooths edges where there is no multisampling
// The water and the sky are in GlSkyShaders.h.
// Impact bursts: attribute 0 a corner's world position, 1 its colour, 2 its place across the quad.
ShaderPair ParticleShader();

// ---- post effects ----

// A full-screen effect: its fragment body reads `uSource` at `vUv` and declares one float
// uniform per input.
struct PostEffectShader {
  std::string name;                      // as cameras name it
  std::string_view fragment;
  std::map<std::string, float> inputs;   // input name → value when the camera leaves it unset
                                         // (an unset "time" follows the unscaled clock instead)
};
std::string_view PostEffectVertexShader();              // the full-screen triangle with vUv
const std::vector<PostEffectShader>& PostEffectShaders();  // the registry
const PostEffectShader* FindPostEffectShader(std::string_view name);  // nullptr when unknown

}  // namespace rl::gl
