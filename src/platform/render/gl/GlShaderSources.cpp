#include "platform/render/gl/GlShaderSources.h"

#include <algorithm>
#include <string>

namespace rl::gl {
namespace {

// ---- colour spaces ----

// Colours are given in sRGB (vertex colours, tints, the sky's stops, textures), lit in linear
// light, and written back through a filmic curve, so a bright sun rolls off instead of clipping.
constexpr std::string_view kColourFunctions = R"(
// A close, cheap fit of the sRGB curve (within half a percent).
vec3 ToLinear(vec3 srgb) { return srgb * (srgb * (srgb * 0.305306 + 0.682171) + 0.012523); }
// Exposure, a filmic shoulder (bright light rolls off instead of clipping), then sRGB.
vec3 ToDisplay(vec3 linearColour) {
  vec3 x = max(linearColour, vec3(0.0)) * 1.2;
  vec3 mapped = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
  return max(1.055 * pow(mapped, vec3(0.41667)) - 0.055, 0.0);
}
// What the air between the eye and a point does to its colour: the scene's fog (exponential
// squared, when it has one) and, always, a haze that is thicker low down, so that far ridges
// fade into the horizon's colour while the mountain tops stand clearer.
vec3 ThroughAir(vec3 colour, vec3 world, vec3 eye, vec3 fogColour, float fogDensity, vec3 hazeColour, float hazeDensity) {
  float distance = length(world - eye);
  float rise = max(world.y - eye.y, 0.0) / 90.0;
  float depth = hazeDensity * distance * (rise > 0.01 ? (1.0 - exp(-rise)) / rise : 1.0);
  colour = mix(hazeColour, colour, exp(-depth));
  float thickness = fogDensity * distance;
  return mix(fogColour, colour, exp(-thickness * thickness));
}
)";

// ---- lit surfaces ----

// What every lit surface's vertex stage shares: the instance's pose, its normal through any
// scale, the wind's sway of foliage, and the colour it is given.
constexpr std::string_view kPoseVertex = R"(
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
uniform vec3 uWind;    // world units a second
uniform float uTime;   // seconds
uniform float uSway;   // 1: foliage, whose vertex alpha is how freely it sways; 0: the alpha is an alpha

mat4 Model() { return mat4(aModel0, aModel1, aModel2, aModel3); }

vec3 WorldNormal(mat4 model) {
  mat3 linear = mat3(model);
  // The cofactor matrix carries normals through any scale; its sign follows the determinant,
  // so a mirrored model gets it turned back.
  mat3 cofactor = mat3(cross(linear[1], linear[2]), cross(linear[2], linear[0]), cross(linear[0], linear[1]));
  float handedness = dot(linear[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
  vec3 normal = cofactor * aNormal * handedness;
  float normalLength = length(normal);
  return normalLength > 0.0 ? normal / normalLength : vec3(0.0, 1.0, 0.0);
}

vec4 WorldPosition(mat4 model) {
  vec4 world = model * vec4(aPosition, 1.0);
  if (uSway > 0.0) {
    // A slow gust over the whole crown and a quicker flutter of its tips, out of step from
    // tree to tree by where they stand.
    float speed = length(uWind.xz);
    vec2 along = speed > 0.001 ? uWind.xz / speed : vec2(1.0, 0.0);
    float phase = dot(model[3].xz, vec2(0.37, 0.23));
    float gust = 0.6 + 0.4 * sin(uTime * 0.7 + phase);
    float flutter = 0.25 * sin(uTime * 2.9 + phase * 5.0 + aPosition.y * 3.0);
    world.xz += along * (aColor.a * min(speed, 4.0) * 0.22 * (gust + flutter));
  }
  return world;
}

// The surface's colour in linear light, and its alpha.
vec4 BaseColour() {
  vec4 base = uSway > 0.0 ? vec4(aColor.rgb * aTint.rgb, aTint.a) : aColor * aTint;
  return vec4(ToLinear(base.rgb), base.a);
}
)";

// Lighting for the low tier: per vertex, which is what a software rasteriser affords.
constexpr std::string_view kVertexLitMain = R"(
uniform vec3 uToSun;        // unit vector toward the light
uniform vec3 uSunLight;     // linear colour times intensity; black while the light is off
uniform vec3 uAmbient;      // linear
uniform vec3 uFogColor;     // linear
uniform float uLit;         // 1: lit, 0: the colour as it is
uniform float uFogDensity;  // 0: no fog
uniform vec3 uHazeColor;    // linear
uniform float uHazeDensity; // per world unit, at the eye's height
uniform float uGloss;       // 0 … 1: the sun's highlight

out vec4 vColor;  // lit, fogged and shown

void main() {
  mat4 model = Model();
  vec4 world = WorldPosition(model);
  vec3 normal = WorldNormal(model);
  vec4 base = BaseColour();
  float lambert = max(dot(normal, uToSun), 0.0);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float highlight = uGloss * pow(max(dot(normal, normalize(uToSun + toEye)), 0.0), 40.0) * step(0.0, lambert);
  // The ambient light is a little brighter on faces turned to the sky.
  vec3 lit = base.rgb * (uAmbient * (0.8 + 0.2 * normal.y) + uSunLight * lambert) + uSunLight * highlight * 0.5;
  vec3 shown = ToDisplay(ThroughAir(lit, world.xyz, uCameraPosition, uFogColor, uFogDensity, uHazeColor, uHazeDensity));
  vColor = vec4(uLit > 0.5 ? shown : aColor.rgb * aTint.rgb, base.a);
  gl_Position = uViewProjection * world;
}
)";

// The medium and high tiers light per pixel, with the sun's shadow.
constexpr std::string_view kPixelLitVertexMain = R"(
uniform mat4 uShadowMatrix;         // world to the shadow map's [0, 1] cube
uniform float uShadowNormalOffset;  // world units along the normal, against acne

out vec3 vWorld;
out vec3 vNormal;
out vec4 vBase;
out vec3 vShadow;

void main() {
  mat4 model = Model();
  vec4 world = WorldPosition(model);
  vNormal = WorldNormal(model);
  vWorld = world.xyz;
  vBase = BaseColour();
  vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
  gl_Position = uViewProjection * world;
}
)";

// The fragment stages' lighting: the sun's shadow (filtered), the sun, a sky-coloured ambient
// and the fog that reads as air.
constexpr std::string_view kPixelLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunLight;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
uniform float uLit;
uniform float uGloss;
uniform sampler2DShadow uShadowMap;
uniform float uShadows;      // 0 none, else the map is read (one filtered tap, four on the high tier)
uniform float uShadowTexel;  // one texel of the map, in its [0, 1] units

float SunShadow(vec3 at) {
  if (uShadows < 0.5 || at.x <= 0.0 || at.y <= 0.0 || at.x >= 1.0 || at.y >= 1.0 || at.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, at);
#if TIER >= 3
  float t = uShadowTexel * 1.2;
  lit = 0.25 * (lit + texture(uShadowMap, at + vec3(t, t * 0.4, 0.0)) + texture(uShadowMap, at + vec3(-t * 0.4, t, 0.0)) +
                texture(uShadowMap, at + vec3(-t, -t * 0.4, 0.0)));
#endif
  // The map covers what the camera sees nearby; beyond it the shade fades out, not off.
  vec2 edge = min(at.xy, 1.0 - at.xy);
  return mix(1.0, lit, smoothstep(0.0, 0.04, min(edge.x, edge.y)));
}

vec3 Light(vec3 albedo, vec3 normal, vec3 world, vec3 shadowAt, float gloss) {
  float lambert = max(dot(normal, uToSun), 0.0);
  float shade = lambert > 0.0 ? SunShadow(shadowAt) : 1.0;
  vec3 toEye = normalize(uCameraPosition - world);
  float highlight = gloss * pow(max(dot(normal, normalize(uToSun + toEye)), 0.0), 48.0) * step(0.001, lambert);
  return albedo * (uAmbient * (0.8 + 0.2 * normal.y) + uSunLight * (lambert * shade)) + uSunLight * (highlight * shade * 0.6);
}

vec3 Fogged(vec3 colour, vec3 world) {
  return ThroughAir(colour, world, uCameraPosition, uFogColor, uFogDensity, uHazeColor, uHazeDensity);
}
)";

constexpr std::string_view kPixelLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vBase;
in vec3 vShadow;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 normal = normalize(vNormal);
  vec3 lit = uLit > 0.5 ? Light(vBase.rgb, normal, vWorld, vShadow, uGloss) : vBase.rgb;
  fragColor = vec4(ToDisplay(uLit > 0.5 ? Fogged(lit, vWorld) : lit), vBase.a);
}
)";

// The ground: six layers from one array of pictures (and one of normals), each sampled in world
// space at its own size and again four and a half times coarser, so that no repeat shows even
// at the scope's power, splatted by height, slope and the patches the mesh's colours carry
// (red: a slow shade, green and blue: two patch noises).
// Where each layer lies, by height, slope and the mesh's patch noises; the vertex stage of the
// low tier and the fragment stage of the others share it.
constexpr std::string_view kSplatWeights = R"(
uniform vec4 uSplat;        // dry grass share, dirt share, cosine of rock's slope, snow's line
uniform float uSandLine;
uniform vec3 uHeightLines;  // where rock, dirt and the darker grass start, in world height
uniform vec3 uDarkGrass;    // the darker grass's tint over the grass's

void SplatWeights(float height, float up, vec3 patches, out float wDry, out float wDirt, out float wRock, out float wSnow,
                  out float wSand, out float dark) {
  float ragged = (patches.g - 0.5) * 6.0;
  wDry = smoothstep(1.0 - uSplat.x - 0.07, 1.0 - uSplat.x + 0.07, patches.g);
  wDirt = max(smoothstep(1.0 - uSplat.y - 0.05, 1.0 - uSplat.y + 0.05, patches.b),
              smoothstep(uHeightLines.y - 2.0, uHeightLines.y + 2.0, height + ragged));
  wRock = max(1.0 - smoothstep(uSplat.z - 0.07, uSplat.z + 0.03, up), smoothstep(uHeightLines.x - 2.0, uHeightLines.x + 2.0, height + ragged));
  wSnow = smoothstep(uSplat.w - 1.5, uSplat.w + 1.5, height + (patches.g - 0.5) * 8.0) * (1.0 - 0.85 * wRock);
  wSand = 1.0 - smoothstep(uSandLine - 0.5, uSandLine + 0.7, height + (patches.b - 0.5) * 1.2);
  dark = smoothstep(uHeightLines.z - 2.0, uHeightLines.z + 2.0, height + ragged);
}
)";

constexpr std::string_view kTerrainVertexMain = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec3 uToSun;
uniform vec3 uSunLight;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uHazeColor;
uniform float uHazeDensity;
uniform vec3 uLayerMean[6];  // each layer's average colour, tinted, linear

out vec3 vWorld;
out vec3 vNormal;
out vec3 vPatch;
out vec3 vShadow;
out vec3 vShown;

void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = WorldNormal(model);
  vWorld = world.xyz;
  vPatch = aColor.rgb;
  vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
  vShown = vec3(0.0);
#if TIER == 1
  {
    float wDry, wDirt, wRock, wSnow, wSand, dark;
    SplatWeights(world.y, vNormal.y, aColor.rgb, wDry, wDirt, wRock, wSnow, wSand, dark);
    vec3 albedo = uLayerMean[0] * mix(vec3(1.0), uDarkGrass, dark);
    albedo = mix(albedo, uLayerMean[1], wDry);
    albedo = mix(albedo, uLayerMean[2], wDirt);
    albedo = mix(albedo, uLayerMean[3], wRock);
    albedo = mix(albedo, uLayerMean[4], wSnow);
    albedo = mix(albedo, uLayerMean[5], wSand) * aColor.r;
    vec3 lit = albedo * (uAmbient * (0.8 + 0.2 * vNormal.y) + uSunLight * max(dot(vNormal, uToSun), 0.0));
    vShown = ToDisplay(ThroughAir(lit, world.xyz, uCameraPosition, uFogColor, uFogDensity, uHazeColor, uHazeDensity));
  }
#endif
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kTerrainFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPatch;
in vec3 vShadow;
in vec3 vShown;  // the low tier's finished colour, per vertex

uniform sampler2DArray uGroundAlbedo;  // sRGB: read back linear
uniform sampler2DArray uGroundNormal;
uniform vec3 uLayerTint[6];            // linear
uniform float uLayerTile[6];           // world units a repeat

layout(location = 0) out vec4 fragColor;

vec3 Albedo(int layer, vec2 at) {
  float tile = uLayerTile[layer];
  vec3 fine = texture(uGroundAlbedo, vec3(at / tile, float(layer))).rgb;
  vec3 coarse = texture(uGroundAlbedo, vec3(at / (tile * 4.7) + 0.37, float(layer))).rgb;
  return mix(fine, coarse, 0.4) * uLayerTint[layer];
}

vec2 Bump(int layer, vec2 at) {
  return texture(uGroundNormal, vec3(at / uLayerTile[layer], float(layer))).rg * 2.0 - 1.0;
}

void main() {
#if TIER == 1
  fragColor = vec4(vShown, 1.0);
#else
  vec3 normal = normalize(vNormal);
  vec2 at = vWorld.xz;
  float wDry, wDirt, wRock, wSnow, wSand, dark;
  SplatWeights(vWorld.y, normal.y, vPatch, wDry, wDirt, wRock, wSnow, wSand, dark);
  // Layer by layer over the grass; a layer no pixel of this block needs costs nothing.
  vec3 albedo = Albedo(0, at) * mix(vec3(1.0), uDarkGrass, dark);
  int top = 0;
  if (wDry > 0.003) { albedo = mix(albedo, Albedo(1, at), wDry); top = wDry > 0.5 ? 1 : top; }
  if (wDirt > 0.003) { albedo = mix(albedo, Albedo(2, at), wDirt); top = wDirt > 0.5 ? 2 : top; }
  if (wRock > 0.003) { albedo = mix(albedo, Albedo(3, at), wRock); top = wRock > 0.5 ? 3 : top; }
  if (wSnow > 0.003) { albedo = mix(albedo, Albedo(4, at), wSnow); top = wSnow > 0.5 ? 4 : top; }
  if (wSand > 0.003) { albedo = mix(albedo, Albedo(5, at), wSand); top = wSand > 0.5 ? 5 : top; }
  albedo *= vPatch.r;
#if TIER >= 3
  // The pictures lie flat on the world's X and Z; their normals tilt the surface's.
  vec2 bump = Bump(top, at);
  normal = normalize(normal + vec3(bump.x, 0.0, -bump.y) * 0.6);
#endif
  fragColor = vec4(ToDisplay(Fogged(Light(albedo, normal, vWorld, vShadow, 0.0), vWorld)), 1.0);
#endif
}
)";

// The sun's shadow map: depth only, foliage swaying as it is drawn.
constexpr std::string_view kShadowVertexMain = R"(
void main() {
  gl_Position = uViewProjection * WorldPosition(Model());
}
)";

constexpr std::string_view kShadowFragment = R"(
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ---- surfaces ----

// The low tier's surfaces hand the fragment stage a single finished colour, since a software
// rasteriser sets up every varying of every triangle.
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

// Smoothing after the fact: where a pixel's neighbours show a strong step of brightness, it is
// blended with samples along the step's line, as the step's share of the pixel would have been.
constexpr std::string_view kSmoothingFragment = R"(
in vec2 vUv;

uniform sampler2D uSource;  // filtered, so a read between pixels blends them
uniform vec2 uResolution;

layout(location = 0) out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec2 texel = 1.0 / uResolution;
  vec3 middle = texture(uSource, vUv).rgb;
  float lumaNW = Luma(texture(uSource, vUv + vec2(-1.0, -1.0) * texel).rgb);
  float lumaNE = Luma(texture(uSource, vUv + vec2(1.0, -1.0) * texel).rgb);
  float lumaSW = Luma(texture(uSource, vUv + vec2(-1.0, 1.0) * texel).rgb);
  float lumaSE = Luma(texture(uSource, vUv + vec2(1.0, 1.0) * texel).rgb);
  float lumaM = Luma(middle);
  float lowest = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
  float highest = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
  // Along the step: across the brightness's gradient, turned a quarter.
  vec2 along = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
  float damping = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 0.0078125);
  float scale = 1.0 / (min(abs(along.x), abs(along.y)) + damping);
  along = clamp(along * scale, vec2(-8.0), vec2(8.0)) * texel;
  vec3 near = 0.5 * (texture(uSource, vUv + along * (1.0 / 3.0 - 0.5)).rgb + texture(uSource, vUv + along * (2.0 / 3.0 - 0.5)).rgb);
  vec3 wide = near * 0.5 + 0.25 * (texture(uSource, vUv - along * 0.5).rgb + texture(uSource, vUv + along * 0.5).rgb);
  float lumaWide = Luma(wide);
  // The wider blend reaches past the step where it is thin; then the nearer one holds.
  fragColor = vec4(lumaWide < lowest || lumaWide > highest ? near : wide, 1.0);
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
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kVertexLitMain);
  return {"surface", vertex, kSurfaceFragment};
}

// A software rasteriser runs both sides of every branch, so each tier's lit surfaces and
// ground are programs of their own (TIER 1, 2 or 3), not switches in one program.
namespace {
std::string TierLine(int tier) { return "#define TIER " + std::to_string(tier) + "\n"; }
}  // namespace

ShaderPair PixelLitShader(int tier) {
  static std::string bodies[4][2];
  std::string* pair = bodies[std::clamp(tier, 2, 3)];
  if (pair[0].empty()) {
    pair[0] = TierLine(tier) + std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kPixelLitVertexMain);
    pair[1] = TierLine(tier) + std::string(kColourFunctions) + std::string(kPixelLighting) + std::string(kPixelLitFragment);
  }
  return {tier >= 3 ? "surface lit per pixel, high" : "surface lit per pixel", pair[0], pair[1]};
}

ShaderPair TerrainShader(int tier) {
  static std::string bodies[4][2];
  tier = std::clamp(tier, 1, 3);
  std::string* pair = bodies[tier];
  if (pair[0].empty()) {
    pair[0] = TierLine(tier) + std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kSplatWeights) +
              std::string(kTerrainVertexMain);
    pair[1] = TierLine(tier) + std::string(kColourFunctions) + (tier > 1 ? std::string(kPixelLighting) + std::string(kSplatWeights) : "") +
              std::string(kTerrainFragment);
  }
  static const char* const kLabels[] = {"", "terrain, low", "terrain", "terrain, high"};
  return {kLabels[tier], pair[0], pair[1]};
}

ShaderPair ShadowShader() {
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kShadowVertexMain);
  return {"shadow map", vertex, kShadowFragment};
}

ShaderPair ParticleShader() { return {"particles", kParticleVertex, kParticleFragment}; }

std::string_view PostEffectVertexShader() { return kPostVertex; }
ShaderPair SmoothingShader() { return {"edge smoothing", kPostVertex, kSmoothingFragment}; }
std::string_view ColourFunctions() { return kColourFunctions; }

// The names beside the numbers must match the uniforms in the fragment body letter for letter,
// since GL ignores a value set at location -1.
const std::vector<PostEffectShader>& PostEffectShaders() {
  static const std::vector<PostEffectShader> shaders = {
      {"Image Effects/Night Vision", kNightVisionFragment, {{"lum", 1.0f}, {"noiseFactor", 0.1f}, {"time", 0.0f}}},
  };
  return shaders;
}

// The match is exact, case included, and an unknown name gives nullptr. The pointer leads into the
// static table, which is not changed after it is built, so it may be kept.
const PostEffectShader* FindPostEffectShader(std::string_view name) {
  for (const PostEffectShader& shader : PostEffectShaders())
    if (shader.name == name) return &shader;
  return nullptr;
}

}  // namespace rl::gl
