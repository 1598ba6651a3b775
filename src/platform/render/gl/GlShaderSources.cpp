#include "platform/render/gl/GlShaderSources.h"

#include <string>

namespace rl::gl {
namespace {

// ---- colour spaces ----

// Colours are given in sRGB (vertex colours, tints, the sky's stops, textures), lit in linear
// light, and written back through a filmic curve, so a bright sun rolls off instead of clipping.
constexpr std::string_view kColourFunctions = R"(
vec3 ToLinear(vec3 srgb) { return srgb * srgb * (0.305 + 0.695 * srgb); }  // a close, cheap fit of the sRGB curve
vec3 ToDisplay(vec3 linearColour) {
  vec3 x = linearColour * 0.85;
  vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return sqrt(mapped) * (1.0 + 0.02 * (1.0 - mapped));  // back to sRGB, near enough for display
}
)";

// ---- surfaces ----

// Both surface programs light and fog per vertex (the meshes are faceted, one normal per
// face, so this is flat shading), sharing this start; the opaque one hands the fragment stage
// a single finished colour, since a software rasteriser sets up every varying of every triangle.
constexpr std::string_view kShadingVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;        // unit vector toward the light
uniform vec3 uSunLight;     // colour times intensity; black while the light is off
uniform vec3 uAmbient;
uniform float uLit;         // 1: lit, 0: the colour as it is
uniform float uFogDensity;  // 0: no fog

// The vertex in the world, its lit colour, and how clear the air is between it and the eye
// (1: clear, 0: all fog).
vec4 Shade(out vec4 colour, out float clearness) {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 linear = mat3(model);
  // The cofactor matrix carries normals through any scale; its sign follows the determinant,
  // so a mirrored model gets it turned back.
  mat3 cofactor = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
  float handedness = dot(linear[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 normal = cofactor * aNormal * handedness;
  float normalLength = length(normal);
  normal = normalLength > 0.0 ? normal / normalLength : vec3(0.0, 1.0, 0.0);
  float lambert = max(dot(normal, uToSun), 0.0);
  // The ambient light is a little brighter on faces turned to the sky, so that the shaded
  // sides of a box still read apart.
  vec3 light = uAmbient * (0.85 + 0.15 * normal.y) + uSunLight * lambert;
  vec4 base = aColor * aTint;
  colour = vec4(mix(base.rgb, base.rgb * light, uLit), base.a);
  float thickness = uFogDensity * length(world.xyz - uCameraPosition);
  clearness = exp(-thickness * thickness);
  return world;
}
)";

constexpr std::string_view kSurfaceVertexMain = R"(
uniform vec3 uFogColor;

out vec4 vColor;  // lit and fogged

void main() {
  vec4 colour;
  float clearness;
  vec4 world = Shade(colour, clearness);
  vColor = vec4(mix(uFogColor, colour.rgb, clearness), colour.a);
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kSurfaceFragment = R"(
in vec4 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vColor;
}
)";

// ---- particles ----

// Camera-facing quads made on the CPU (a few hundred vertices at most): each corner carries its
// place in the world, its colour and where it lies across its quad, so the fragment stage can
// round it into a soft dot. Lit by one flat light and fogged like the surfaces around them.

constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;  // the corner, in the world
layout(location = 1) in vec4 aColor;     // alpha: the particle's opacity
layout(location = 2) in vec2 aCorner;    // -1 to 1 across the quad

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uLight;        // the ambient and a share of the sun, as it falls on a small loose puff
uniform vec3 uFogColor;
uniform float uFogDensity;  // 0: no fog

out vec4 vColor;
out vec2 vCorner;

void main() {
  float thickness = uFogDensity * length(aPosition - uCameraPosition);
  float clearness = exp(-thickness * thickness);
  vColor = vec4(mix(uFogColor, min(aColor.rgb * uLight, vec3(1.0)), clearness), aColor.a);
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr std::string_view kParticleFragment = R"(
in vec4 vColor;
in vec2 vCorner;

layout(location = 0) out vec4 fragColor;

void main() {
  // A dot, dense in the middle and soft at the rim.
  float r = dot(vCorner, vCorner);
  float alpha = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
  if (alpha < 0.004) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

// ---- post effects ----

constexpr std::string_view kPostVertex = R"(
out vec2 vUv;

void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// An image intensifier: the scene's light, lifted steeply, lights a green phosphor screen at
// the end of a round tube. The tube resolves less than the screen (a slight blur of four
// neighbours), a bright point spills a halo over the phosphor around it (four taps farther
// out, of only what is brighter than most of the scene), the grain is the tube's own noise,
// heaviest where it has least light to work with, and the view ends in the tube's dark circle.
constexpr std::string_view kNightVisionFragment = R"(
in vec2 vUv;

uniform sampler2D uSource;
uniform vec2 uResolution;  // pixels
uniform float lum;          // the intensifier's gain
uniform float noiseFactor;  // grain amount
uniform float time;         // seconds

layout(location = 0) out vec4 fragColor;

// A well-mixed integer hash: grain without the banding of sine-based noise.
float Grain(vec2 pixel, float frame) {
  highp uint h = uint(pixel.x) * 1973u + uint(pixel.y) * 9277u + uint(frame) * 26699u;
  h = (h ^ (h >> 15u)) * 0x2c1b3c6du;
  h = (h ^ (h >> 12u)) * 0x297a2d39u;
  h ^= h >> 15u;
  return float(h & 0xffffu) / 65535.0;
}

float Luma(vec2 uv) { return dot(texture(uSource, uv).rgb, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec2 pixel = 1.0 / uResolution;
  float centre = Luma(vUv);
  float around = Luma(vUv + pixel * vec2(1.0, 1.0)) + Luma(vUv + pixel * vec2(-1.0, 1.0)) +
                 Luma(vUv + pixel * vec2(1.0, -1.0)) + Luma(vUv + pixel * vec2(-1.0, -1.0));
  float seen = centre * 0.5 + around * 0.125;
  // The halo reaches farther on a bigger screen: about a hundred-and-fiftieth of its height.
  vec2 reach = pixel * max(2.0, uResolution.y / 150.0);
  float spill = max(Luma(vUv + vec2(reach.x, 0.0)) - 0.45, 0.0) + max(Luma(vUv - vec2(reach.x, 0.0)) - 0.45, 0.0) +
                max(Luma(vUv + vec2(0.0, reach.y)) - 0.45, 0.0) + max(Luma(vUv - vec2(0.0, reach.y)) - 0.45, 0.0);
  // An intensifier, not a filter: the dark of a night scene is lifted steeply and the bright
  // eases into saturation, so the goggles show more at night than the naked eye does.
  float luminance = 1.0 - exp(-5.0 * lum * seen);
  luminance += spill * 0.6 * lum + max(centre - 0.6, 0.0) * 1.5;
  // The grain changes 24 times a second, so it reads as sensor noise rather than shimmer.
  float frame = floor(time * 24.0);
  float noise = (Grain(floor(vUv * uResolution), frame) - 0.5) * 2.0 * noiseFactor;
  luminance += noise * (1.4 - 0.8 * clamp(luminance, 0.0, 1.0));
  luminance = clamp(luminance, 0.0, 1.4);
  // The round tube, as wide as most of the screen's height, its edge soft and dark, its
  // middle a little brighter than its rim.
  vec2 fromCentre = (vUv - 0.5) * uResolution / uResolution.y;
  float radius = length(fromCentre);
  float tube = (1.0 - smoothstep(0.50, 0.62, radius)) * (1.0 - 0.35 * radius * radius);
  // Green phosphor, its brightest points going pale.
  vec3 phosphor = vec3(0.28, 1.0, 0.36) * luminance + vec3(0.45, 0.2, 0.4) * max(luminance - 0.85, 0.0);
  fragColor = vec4(phosphor * tube + vec3(0.0, 0.03, 0.01) * tube, 1.0);
}
)";

}  // namespace

ShaderPair SurfaceShader() {
  static const std::string vertex = std::string(kShadingVertex) + std::string(kSurfaceVertexMain);
  return {"surface", vertex, kSurfaceFragment};
}

ShaderPair ParticleShader() { return {"particles", kParticleVertex, kParticleFragment}; }

std::string_view PostEffectVertexShader() { return kPostVertex; }
std::string_view ColourFunctions() { return kColourFunctions; }

const std::vector<PostEffectShader>& PostEffectShaders() {
  static const std::vector<PostEffectShader> shaders = {
      {"Image Effects/Night Vision", kNightVisionFragment, {{"lum", 1.0f}, {"noiseFactor", 0.1f}, {"time", 0.0f}}},
  };
  return shaders;
}

const PostEffectShader* FindPostEffectShader(std::string_view name) {
  for (const PostEffectShader& shader : PostEffectShaders())
    if (shader.name == name) return &shader;
  return nullptr;
}

}  // namespace rl::gl
