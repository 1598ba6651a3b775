#include "platform/render/gl/GlShaderSources.h"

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
  float thickness = uFogDensity * length(world.xyz - uCameraPosition);
  vec3 shown = ToDisplay(mix(uFogColor, lit, exp(-thickness * thickness)));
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
uniform float uLit;
uniform float uGloss;
uniform sampler2DShadow uShadowMap;
uniform float uShadows;      // 0 none, 1 one filtered tap, 4 four
uniform float uShadowTexel;  // one texel of the map, in its [0, 1] units

float SunShadow(vec3 at) {
  if (uShadows < 0.5 || at.x <= 0.0 || at.y <= 0.0 || at.x >= 1.0 || at.y >= 1.0 || at.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, at);
  if (uShadows > 2.0) {
    float t = uShadowTexel * 1.2;
    lit = 0.25 * (lit + texture(uShadowMap, at + vec3(t, t * 0.4, 0.0)) + texture(uShadowMap, at + vec3(-t * 0.4, t, 0.0)) +
                  texture(uShadowMap, at + vec3(-t, -t * 0.4, 0.0)));
  }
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
  float thickness = uFogDensity * length(world - uCameraPosition);
  return mix(uFogColor, colour, exp(-thickness * thickness));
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
constexpr std::string_view kTerrainVertexMain = R"(
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform float uPerPixel;    // 0: the light is worked out here, per vertex
uniform vec3 uToSun;
uniform vec3 uSunLight;
uniform vec3 uAmbient;

out vec3 vWorld;
out vec3 vNormal;
out vec3 vPatch;
out vec3 vShadow;
out vec3 vLight;  // per vertex, for the low tier

void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vNormal = WorldNormal(model);
  vWorld = world.xyz;
  vPatch = aColor.rgb;
  vShadow = (uShadowMatrix * vec4(world.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz;
  vLight = uPerPixel > 0.5 ? vec3(0.0) : uAmbient * (0.8 + 0.2 * vNormal.y) + uSunLight * max(dot(vNormal, uToSun), 0.0);
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kTerrainFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vPatch;
in vec3 vShadow;
in vec3 vLight;

uniform sampler2DArray uGroundAlbedo;  // sRGB: read back linear
uniform sampler2DArray uGroundNormal;
uniform float uPerPixel;
uniform float uNormalMaps;             // 0 or 1
uniform vec3 uLayerTint[6];            // linear
uniform float uLayerTile[6];           // world units a repeat
uniform vec4 uSplat;                   // dry grass share, dirt share, cosine of rock's slope, snow's line
uniform float uSandLine;
uniform vec3 uHeightLines;             // where rock, dirt and the darker grass start, in world height
uniform vec3 uDarkGrass;               // the darker grass's tint over the grass's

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
  vec3 normal = normalize(vNormal);
  vec2 at = vWorld.xz;
  float up = normal.y;
  float wDry = smoothstep(1.0 - uSplat.x - 0.07, 1.0 - uSplat.x + 0.07, vPatch.g);
  float ragged = (vPatch.g - 0.5) * 6.0;
  float wDirt = max(smoothstep(1.0 - uSplat.y - 0.05, 1.0 - uSplat.y + 0.05, vPatch.b),
                    smoothstep(uHeightLines.y - 2.0, uHeightLines.y + 2.0, vWorld.y + ragged));
  float wRock = max(1.0 - smoothstep(uSplat.z - 0.07, uSplat.z + 0.03, up),
                    smoothstep(uHeightLines.x - 2.0, uHeightLines.x + 2.0, vWorld.y + ragged));
  float wSnow = smoothstep(uSplat.w - 1.5, uSplat.w + 1.5, vWorld.y + (vPatch.g - 0.5) * 8.0) * (1.0 - 0.85 * wRock);
  float wSand = 1.0 - smoothstep(uSandLine - 0.5, uSandLine + 0.7, vWorld.y + (vPatch.b - 0.5) * 1.2);
  // Layer by layer over the grass; a layer no pixel of this block needs costs nothing.
  vec3 albedo = Albedo(0, at) * mix(vec3(1.0), uDarkGrass, smoothstep(uHeightLines.z - 2.0, uHeightLines.z + 2.0, vWorld.y + ragged));
  int top = 0;
  if (wDry > 0.003) { albedo = mix(albedo, Albedo(1, at), wDry); top = wDry > 0.5 ? 1 : top; }
  if (wDirt > 0.003) { albedo = mix(albedo, Albedo(2, at), wDirt); top = wDirt > 0.5 ? 2 : top; }
  if (wRock > 0.003) { albedo = mix(albedo, Albedo(3, at), wRock); top = wRock > 0.5 ? 3 : top; }
  if (wSnow > 0.003) { albedo = mix(albedo, Albedo(4, at), wSnow); top = wSnow > 0.5 ? 4 : top; }
  if (wSand > 0.003) { albedo = mix(albedo, Albedo(5, at), wSand); top = wSand > 0.5 ? 5 : top; }
  albedo *= vPatch.r;
  vec3 lit;
  if (uPerPixel > 0.5) {
    if (uNormalMaps > 0.5) {
      // The pictures lie flat on the world's X and Z; their normals tilt the surface's.
      vec2 bump = Bump(top, at);
      normal = normalize(normal + vec3(bump.x, 0.0, -bump.y) * 0.6);
    }
    lit = Light(albedo, normal, vWorld, vShadow, 0.0);
  } else {
    lit = albedo * vLight;
  }
  fragColor = vec4(ToDisplay(Fogged(lit, vWorld)), 1.0);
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

constexpr std::string_view kWaterVertexMain = R"(
out vec4 vColor;
out float vFog;
out vec3 vWorld;

void main() {
  vec4 world = Shade(vColor, vFog);
  vWorld = world.xyz;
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

constexpr std::string_view kWaterFragment = R"(
in vec4 vColor;
in float vFog;
in vec3 vWorld;

uniform vec3 uFogColor;
uniform float uTime;  // seconds

layout(location = 0) out vec4 fragColor;

void main() {
  // Two slow crossing swells and a quicker ripple, each a few percent of the brightness.
  float swell = sin(vWorld.x * 0.35 + uTime * 0.9) * sin(vWorld.z * 0.28 - uTime * 0.7);
  float ripple = sin((vWorld.x + vWorld.z) * 1.7 + uTime * 2.2) * sin((vWorld.x - vWorld.z) * 1.3 - uTime * 1.6);
  float glint = max(swell, 0.0) * max(ripple, 0.0);
  vec3 colour = vColor.rgb * (1.0 + 0.07 * swell + 0.05 * ripple) + vec3(0.10) * glint;
  // See-through by the colour's own alpha, or by three quarters when the colour is opaque.
  float alpha = vColor.a < 0.999 ? vColor.a : 0.75;
  fragColor = vec4(mix(uFogColor, colour, vFog), alpha);
}
)";

// ---- sky ----

// The sky is drawn in three parts, all at infinity (depth 1, so only where nothing else drew):
// a dome whose gradient is worked out per vertex (the sky can fill the screen, and a software
// rasteriser pays for every instruction on every pixel), the sun's or moon's disc and glow on
// a small square, and, at night, the stars as points.

constexpr std::string_view kSkyDomeVertex = R"(
layout(location = 0) in vec3 aDirection;  // unit vector from the eye

uniform mat4 uRotationViewProjection;     // projection times the camera's rotation alone
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uFog;                       // 1: the horizon fades into the fog colour
uniform vec3 uFogColor;

out vec3 vColor;

void main() {
  float up = aDirection.y;
  vec3 colour = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, min(-up * 8.0, 1.0));
  vColor = mix(colour, uFogColor, uFog * (1.0 - smoothstep(0.0, 0.35, up)));
  vec4 clip = uRotationViewProjection * vec4(aDirection, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyDomeFragment = R"(
in vec3 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

constexpr std::string_view kSkyLightVertex = R"(
uniform mat4 uRotationViewProjection;
uniform vec3 uToLight;   // unit vector toward the sun or moon
uniform float uExtent;   // half the square's width, as a tangent of the angle from its centre

out vec2 vLocal;         // -1 to 1 across the square

void main() {
  // Four corners as a triangle strip, on the plane that faces the light.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 helper = abs(uToLight.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
  vec3 across = normalize(cross(helper, uToLight));
  vec3 upward = cross(uToLight, across);
  vLocal = corner;
  vec4 clip = uRotationViewProjection * vec4(uToLight + (across * corner.x + upward * corner.y) * uExtent, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyLightFragment = R"(
in vec2 vLocal;

uniform vec3 uLightColor;
uniform float uExtent;
uniform float uDiscRadius;  // tangent of the disc's angular radius
uniform float uGlow;        // brightness of the glow at the disc's edge
uniform float uMoon;        // 1: a moon, darker toward its middle-left like a waxing one

layout(location = 0) out vec4 fragColor;

void main() {
  float from = length(vLocal) * uExtent;
  float disc = 1.0 - smoothstep(uDiscRadius * 0.92, uDiscRadius, from);
  float fall = max(1.0 - from / uExtent, 0.0);
  float glow = uGlow * fall * fall * fall * fall;
  float shade = mix(1.0, 0.80 + 0.20 * smoothstep(-0.6, 0.8, vLocal.x * uExtent / uDiscRadius), uMoon);
  // Premultiplied: the disc covers the sky, the glow adds to it.
  fragColor = vec4(uLightColor * (disc * shade + glow * (1.0 - disc)), disc);
}
)";

constexpr std::string_view kSkyStarsVertex = R"(
layout(location = 0) in vec4 aStar;  // unit direction, then brightness

uniform mat4 uRotationViewProjection;
uniform float uPointSize;            // pixels

out float vBrightness;

void main() {
  vBrightness = aStar.w;
  gl_PointSize = uPointSize;
  vec4 clip = uRotationViewProjection * vec4(aStar.xyz, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyStarsFragment = R"(
in float vBrightness;

uniform float uVisibility;  // 0 to 1: fog hides the stars

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(vec3(0.75, 0.80, 0.95) * vBrightness * uVisibility, 1.0);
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

void main() {
  vec3 source = texture(uSource, vUv).rgb;
  // An intensifier, not a filter: the dark of a night scene is lifted steeply and the bright
  // eases into saturation, so the goggles show more at night than the naked eye does.
  float luminance = 1.0 - exp(-5.0 * lum * dot(source, vec3(0.299, 0.587, 0.114)));
  // The grain changes 24 times a second, so it reads as sensor noise rather than shimmer.
  float frame = floor(time * 24.0);
  luminance += (Grain(floor(vUv * uResolution), frame) - 0.5) * 2.0 * noiseFactor;
  float scan = 0.88 + 0.12 * sin(vUv.y * uResolution.y * 1.6 - time * 5.0);
  float vignette = 1.0 - 0.6 * smoothstep(0.38, 0.78, length(vUv - 0.5));
  vec3 phosphor = vec3(0.30, 1.00, 0.35);
  vec3 colour = phosphor * clamp(luminance, 0.0, 1.3) * scan * vignette + vec3(0.0, 0.035, 0.01);
  fragColor = vec4(colour, 1.0);
}
)";

}  // namespace

ShaderPair SurfaceShader() {
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kVertexLitMain);
  return {"surface", vertex, kSurfaceFragment};
}

ShaderPair PixelLitShader() {
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kPixelLitVertexMain);
  static const std::string fragment = std::string(kColourFunctions) + std::string(kPixelLighting) + std::string(kPixelLitFragment);
  return {"surface lit per pixel", vertex, fragment};
}

ShaderPair TerrainShader() {
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kTerrainVertexMain);
  static const std::string fragment = std::string(kColourFunctions) + std::string(kPixelLighting) + std::string(kTerrainFragment);
  return {"terrain", vertex, fragment};
}

ShaderPair ShadowShader() {
  static const std::string vertex = std::string(kColourFunctions) + std::string(kPoseVertex) + std::string(kShadowVertexMain);
  return {"shadow map", vertex, kShadowFragment};
}

ShaderPair WaterShader() {
  static const std::string vertex = std::string(kShadingVertex) + std::string(kWaterVertexMain);
  return {"water", vertex, kWaterFragment};
}
ShaderPair SkyDomeShader() { return {"sky dome", kSkyDomeVertex, kSkyDomeFragment}; }
ShaderPair SkyLightShader() { return {"sun and moon", kSkyLightVertex, kSkyLightFragment}; }
ShaderPair SkyStarsShader() { return {"stars", kSkyStarsVertex, kSkyStarsFragment}; }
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
