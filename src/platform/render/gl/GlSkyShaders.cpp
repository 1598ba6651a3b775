#include "platform/render/gl/GlSkyShaders.h"

#include <string>

namespace rl::gl {
namespace {

// ---- the daylight model ----

// Sunlight crossing the air is scattered once toward the eye: by the air itself (Rayleigh: blue
// far more than red, evenly fore and aft) and by haze (Mie: grey, mostly forward, the glow around
// the sun). What the eye sees along a ray is the scattered share of the light that reached the
// air there, times how much of the ray's own air scatters at all (1 - its transmittance: a
// little straight up, so the zenith is the blue of the air; nearly all of it along the horizon,
// so the horizon is pale). The light reaching the air has crossed the air mass of its own
// elevation first: a low sun has lost its blue and green, and the sky it lights is warm at the
// horizon. Ozone takes orange and green from that long path, so twilight stays pink and blue
// instead of turning yellow-green. A little light scattered more than once fills the shade.
// Everything is linear; the authored gradient adds under it for the night's glow and the
// overcast.
constexpr std::string_view kSkyFunctions = R"(
uniform vec3 uSkyToLight;   // unit vector toward the sun, or the moon at night
uniform vec3 uSkyLight;     // the light above the air, linear: the sun's, or the moon's far fainter one
uniform vec3 uSkyZenith;    // the authored gradient, linear, already weighted by how much of it shows
uniform vec3 uSkyHorizon;
uniform float uSkyHaze;     // 0 clear air ... 1 milky
uniform float uSkyClear;    // how much of the scattered light shows: 1 clear, less under an overcast

const vec3 kAirDepth = vec3(0.030, 0.085, 0.250);    // clean air's optical depth straight up, red green blue
const vec3 kOzoneDepth = vec3(0.010, 0.035, 0.002);  // absorbs only

// How many times the air straight up a ray is crossed along it: 1 at the zenith, about 40
// along the horizon.
float AirMass(float up) {
  float h = max(up, 0.0);
  return 1.0 / (h + 0.025 * exp(-11.0 * h));
}

float HazeDepth() { return 0.01 + 0.06 * uSkyHaze; }
vec3 Extinction() { return kAirDepth + kOzoneDepth + vec3(HazeDepth()); }

// The share of the light above the air that reaches the low air; it fades out as the light
// sinks under the horizon (the high air still catches it a little longer).
vec3 LightReach(float lightUp) {
  return exp(-Extinction() * AirMass(lightUp + 0.03)) * clamp((lightUp + 0.1) / 0.12, 0.0, 1.0);
}

vec3 SkyColour(vec3 direction) {
  float up = max(direction.y, 0.0);
  float haze = HazeDepth();
  vec3 depth = Extinction();
  float cosine = dot(direction, uSkyToLight);
  float rayleighPhase = 0.75 * (1.0 + cosine * cosine);
  float g = 0.7;  // haze scatters forward
  float miePhase = 0.3 * (1.0 - g * g) / pow(1.0 + g * g - 2.0 * g * cosine, 1.5);
  vec3 viewDepth = depth * AirMass(up);
  vec3 single = (kAirDepth * rayleighPhase + haze * miePhase) / depth * (1.0 - exp(-viewDepth));
  vec3 fill = kAirDepth * 0.6 * max(uSkyToLight.y + 0.1, 0.0) * exp(-0.5 * viewDepth);
  vec3 scattered = uSkyLight * (LightReach(uSkyToLight.y) * single + fill);
  return scattered * uSkyClear + mix(uSkyHorizon, uSkyZenith, sqrt(up));
}
)";

// ---- the dome ----

// The sky's colour, the clouds' light and the galaxy's band are worked out and tone-mapped per
// vertex of a fine dome (the sky can fill half the screen, and a software rasteriser pays for
// every instruction on every pixel). The cloud layer is read where each ray meets it: per pixel,
// twice for finer detail, at the highest quality, and per vertex below it, where the clouds come
// out softer (per pixel, the layer costs a software rasteriser some 3 to 5 ms of a frame with the
// sky over half the screen); either way the colours are mixed for the display already.
constexpr std::string_view kCloudFunctions = R"(
uniform sampler2D uCloudNoise;  // tiling, its values spread evenly from 0 to 1
uniform float uCover;           // share of the sky under cloud
uniform vec2 uDrift;            // the layer's travel with the wind, in tiles
uniform float uDetail;          // 1: a second, finer reading

// Where the ray meets a flat layer high above (far across it near the horizon): how much
// cloud there is, how thick it is, and the noise itself.
vec3 CloudAt(vec3 direction, float lod) {
  vec2 uv = direction.xz / (max(direction.y, 0.0) + 0.05) * 0.25 + uDrift;
  float n = textureLod(uCloudNoise, uv, lod).r;
  if (uDetail > 0.5) n = n * 0.75 + textureLod(uCloudNoise, uv * 2.7 + uDrift * 0.6, lod + 1.4).r * 0.25;
  float threshold = 1.0 - uCover;
  return vec3(smoothstep(threshold, threshold + 0.28, n), smoothstep(threshold + 0.1, 1.0, n), n);
}
)";

constexpr std::string_view kSkyDomeVertex = R"(
layout(location = 0) in vec3 aDirection;  // unit vector from the eye

uniform mat4 uRotationViewProjection;     // projection times the camera's rotation alone
uniform vec3 uGround;                     // sRGB, below the horizon
uniform float uFog;                       // 1: the horizon fades into the fog colour
uniform vec3 uFogColor;                   // sRGB
uniform float uGalaxy;                    // the galaxy band's brightness, 0 by day
uniform float uPixelAngle;                // the angle one pixel spans, radians

#ifdef CLOUDS_PER_VERTEX
out vec3 vColour;        // for the display
#else
out vec3 vSky;           // all four for the display
out vec3 vDirection;
out vec3 vCloudLit;      // a cloud's thin sunlit edge
out vec3 vCloudShade;    // its thick middle
out float vCloudFade;    // the layer thins to nothing toward the horizon and in fog
out vec3 vGalaxy;
out float vCloudLod;     // the cloud texture's level for a pixel's footprint here
#endif

void main() {
  float up = aDirection.y;
  vec3 colour = SkyColour(aDirection);
  if (up < 0.0) colour = mix(colour, ToLinear(uGround), min(-up * 8.0, 1.0));
  float fogged = uFog * (1.0 - smoothstep(0.0, 0.35, up));
  vec3 fog = ToLinear(uFogColor);
  vec3 sky = mix(colour, fog, fogged);
  vec3 skyShown = ToDisplay(sky);

  // Clouds: the light that reaches them, brightest toward the sun, over the sky's own blue.
  vec3 reach = LightReach(uSkyToLight.y) * uSkyLight * uSkyClear;
  vec3 above = SkyColour(vec3(0.0, 1.0, 0.0));
  float toward = max(dot(aDirection, uSkyToLight), 0.0);
  vec3 lit = ToDisplay(mix(reach * (0.42 + 0.8 * pow(toward, 8.0)) + above * 1.3, fog, fogged));
  vec3 shade = ToDisplay(mix(reach * 0.16 + above * 1.15, fog, fogged));
  float fade = smoothstep(0.01, 0.16, up) * (1.0 - fogged);

  // A faint band along a great circle, brighter toward its core.
  float across = dot(aDirection, vec3(0.90, 0.25, -0.36));
  float core = 0.5 + 0.5 * max(dot(aDirection, vec3(0.20, 0.35, 0.91)), 0.0);
  vec3 galaxy = uGalaxy * exp(-across * across / 0.03) * core * vec3(0.72, 0.78, 1.0) * smoothstep(0.0, 0.25, up) * (1.0 - fogged);
  vec3 galaxyShown = ToDisplay(sky + galaxy) - skyShown;  // what the band adds on the display

  // Toward the horizon a pixel (or the step to the next vertex) spans ever more of the layer:
  // the texture's level, chosen here rather than per pixel, which a software rasteriser pays
  // dearly for.
  float height = max(up, 0.0) + 0.05;
#ifdef CLOUDS_PER_VERTEX
  float lod = log2(max(0.25 / (height * height) * 0.065 * 256.0, 1.0));
  vec3 cloud = CloudAt(aDirection, lod);
  vColour = mix(skyShown, mix(lit, shade, cloud.y), cloud.x * fade) + galaxyShown * (0.3 + 1.4 * cloud.z);
#else
  vSky = skyShown;
  vCloudLit = lit;
  vCloudShade = shade;
  vCloudFade = fade;
  vGalaxy = galaxyShown;
  vCloudLod = log2(max(0.25 / (height * height) * uPixelAngle * 256.0, 1.0));
  vDirection = aDirection;
#endif
  vec4 clip = uRotationViewProjection * vec4(aDirection, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyDomeFragment = R"(
in vec3 vSky;
in vec3 vDirection;
in vec3 vCloudLit;
in vec3 vCloudShade;
in float vCloudFade;
in vec3 vGalaxy;
in float vCloudLod;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 cloud = CloudAt(vDirection, vCloudLod);
  fragColor = vec4(mix(vSky, mix(vCloudLit, vCloudShade, cloud.y), cloud.x * vCloudFade) + vGalaxy * (0.3 + 1.4 * cloud.z), 1.0);
}
)";

constexpr std::string_view kSkyDomeFlatFragment = R"(
in vec3 vColour;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(vColour, 1.0);
}
)";

// ---- the sun and the moon ----

constexpr std::string_view kSkyLightVertex = R"(
uniform mat4 uRotationViewProjection;
uniform float uExtent;   // half the square's width, as a tangent of the angle from its centre
uniform float uMoon;     // 1: the moon, in its own colour
uniform vec3 uMoonColor; // sRGB
uniform float uDim;      // fog dims the disc

out vec2 vLocal;         // -1 to 1 across the square
out vec3 vDisc;          // the disc's colour, for the display
out vec3 vGlow;          // the glow's, added to the sky already drawn

void main() {
  // Four corners as a triangle strip, on the plane that faces the light.
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
  vec3 toLight = uSkyToLight;
  vec3 helper = abs(toLight.y) < 0.99 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
  vec3 across = normalize(cross(helper, toLight));
  vec3 upward = cross(toLight, across);
  vLocal = corner;
  // The sun's disc is so bright it shows white, but a low sun's light has crossed so much air
  // that it turns orange, and its glow with it.
  vec3 reach = LightReach(toLight.y) * uSkyLight;
  vDisc = mix(ToDisplay(reach * 30.0), uMoonColor, uMoon) * uDim;
  vGlow = mix(ToDisplay(reach * 0.9), uMoonColor, uMoon) * uDim;
  vec4 clip = uRotationViewProjection * vec4(toLight + (across * corner.x + upward * corner.y) * uExtent, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyLightFragment = R"(
in vec2 vLocal;
in vec3 vDisc;
in vec3 vGlow;

uniform float uExtent;
uniform float uDiscRadius;  // tangent of the disc's angular radius
uniform float uGlow;        // brightness of the glow at the disc's edge
uniform float uMoon;        // 1: a gibbous moon with its darker seas

layout(location = 0) out vec4 fragColor;

void main() {
  float from = length(vLocal) * uExtent;
  float disc = 1.0 - smoothstep(uDiscRadius * 0.92, uDiscRadius, from);
  float fall = max(1.0 - from / uExtent, 0.0);
  float fall2 = fall * fall;
  float glow = uGlow * (0.7 * fall2 * fall2 + 0.3 * fall2 * fall2 * fall2 * fall2 * 4.0);
  // The disc as a sphere: the sun's limb darker, the moon lit from one side with seas on it.
  vec2 q = vLocal * uExtent / uDiscRadius;
  float z = sqrt(max(1.0 - dot(q, q), 0.0));
  float lit = smoothstep(-0.12, 0.22, dot(vec3(q, z), vec3(0.78, 0.22, 0.58)));
  float seas = 0.84 + 0.16 * sin(q.x * 4.7 + 1.3) * sin(q.y * 3.9 - 0.6) - 0.08 * max(sin(q.x * 9.0 - q.y * 7.0), 0.0);
  float shade = mix(0.72 + 0.28 * z, (0.05 + 0.95 * lit) * seas, uMoon);
  // Premultiplied: the disc covers the sky, the glow adds to it.
  fragColor = vec4(vDisc * disc * shade + vGlow * glow * (1.0 - disc), disc);
}
)";

// ---- the stars ----

constexpr std::string_view kSkyStarsVertex = R"(
layout(location = 0) in vec4 aStar;  // unit direction, then brightness

uniform mat4 uRotationViewProjection;
uniform float uPointSize;            // pixels

out vec3 vColor;

void main() {
  // The brighter stars a little bigger; their colours from red giants to blue-white.
  float tint = fract(aStar.w * 13.7);
  vColor = mix(vec3(1.0, 0.82, 0.66), vec3(0.72, 0.82, 1.0), tint) * aStar.w;
  gl_PointSize = uPointSize * (aStar.w > 0.8 ? 1.5 : 1.0);
  vec4 clip = uRotationViewProjection * vec4(aStar.xyz, 0.0);
  gl_Position = clip.xyww;
}
)";

constexpr std::string_view kSkyStarsFragment = R"(
in vec3 vColor;

uniform float uVisibility;  // 0 to 1: fog hides the stars

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(vColor * uVisibility, 1.0);
}
)";

// ---- falling snow ----

// Every flake keeps its own place in the world, drifting with the wind and the fall, and is
// wrapped into a box that stands on the eye and fits its view, the box's own axes those of the
// camera: a flake inside the box stays where it is as the view turns, one that leaves it comes
// back in at the far side, so the flakes loop for ever with no work on the CPU. Deep and narrow
// for the scope, so its view holds as many flakes as the bare eye's; each fades in from the
// box's far end so none pops, and fades out too near the eye to be in focus.
constexpr std::string_view kSnowVertex = R"(
layout(location = 0) in vec4 aFlake;  // a place, 0 to 1 each way; a size, 0 to 1

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uBoxCorner;       // the box's corner at the eye: left, low
uniform vec3 uBoxRight;        // its axes, the camera's
uniform vec3 uBoxUp;
uniform vec3 uBoxForward;
uniform vec3 uBoxSize;         // across, up and ahead, world units
uniform vec3 uDrift;           // how far the air has carried the flakes so far
uniform float uTime;           // seconds
uniform float uPixelsPerUnit;  // a unit across one unit away, in pixels
uniform float uFlakeSize;      // world units across

out float vAlpha;

void main() {
  vec3 drifted = aFlake.xyz * 256.0 + uDrift * (0.75 + 0.5 * aFlake.w) - uBoxCorner;
  vec3 local = mod(vec3(dot(drifted, uBoxRight), dot(drifted, uBoxUp), dot(drifted, uBoxForward)), uBoxSize);
  vec3 place = uBoxCorner + uBoxRight * local.x + uBoxUp * local.y + uBoxForward * local.z;
  float phase = aFlake.w * 43.0 + aFlake.x * 17.0;
  place.xz += vec2(sin(uTime * 1.7 + phase), cos(uTime * 1.3 + phase)) * 0.15 * (0.5 + aFlake.w);
  float range = length(place - uEye);
  float pixels = uFlakeSize * (0.5 + aFlake.w) * uPixelsPerUnit / max(range, 0.1);
  gl_PointSize = clamp(pixels, 1.5, 28.0);
  float ahead = local.z / uBoxSize.z;
  // Too near to be in focus, or too small for a pixel: fainter instead.
  vAlpha = (1.0 - smoothstep(0.75, 1.0, ahead)) * smoothstep(0.25, 0.9, range) * min(pixels / 1.5, 1.0);
  gl_Position = uViewProjection * vec4(place, 1.0);
}
)";

constexpr std::string_view kSnowFragment = R"(
in float vAlpha;

uniform vec3 uFlakeColor;  // for the display
uniform float uOpacity;

layout(location = 0) out vec4 fragColor;

void main() {
  vec2 c = gl_PointCoord * 2.0 - 1.0;
  float alpha = vAlpha * uOpacity * (1.0 - smoothstep(0.25, 1.0, dot(c, c)));
  if (alpha < 0.01) discard;
  fragColor = vec4(uFlakeColor, alpha);
}
)";

// ---- water ----

// The lake is lit like the surfaces around it but looks at the sky. Per vertex: the sky it
// mirrors (the view's ray turned up) and the sky low in the same direction; how high the far
// shore stands over the mirrored ray's path (its trees and hills, over the distance the ray runs
// across the lake to reach them); the water's own colour, its sandy bed in the shallows and a
// lighter lapping line at the shore. Per pixel, a few crossing waves tilt the surface; the
// mirrored ray picks between the two skies and, below the skyline, the dark shore; the Fresnel
// term gives the reflection more of the colour at grazing angles and the water's own colour when
// looked down into.
constexpr std::string_view kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;   // alpha: 1 deep, 0 at the shore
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
uniform vec3 uFogColor;
uniform float uFogDensity;  // 0: no fog
uniform float uTime;        // seconds

out vec3 vWorld;
out float vFog;        // 1: clear air to the eye
out float vFlatUp;     // how steeply the flat water mirrors the eye's ray
out float vSkyline;    // the far shore's height over the mirrored ray, as its sine
out float vAlpha;      // see-through, before the Fresnel term
out vec3 vSkyAbove;    // all linear: the sky the flat water mirrors,
out vec3 vSkyLow;      // the sky low over the horizon the same way,
out vec3 vShore;       // the far shore mirrored,
out vec3 vBody;        // and the water's own colour

void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 view = world.xyz - uCameraPosition;
  float range = length(view);
  vec3 direction = view / max(range, 1e-4);
  vFlatUp = abs(direction.y);
  vSkyAbove = SkyColour(vec3(direction.x, vFlatUp, direction.z));
  vSkyLow = SkyColour(normalize(vec3(direction.x, 0.02, direction.z)));
  float thickness = uFogDensity * range;
  vFog = exp(-thickness * thickness);

  // The basin the lake fills is about six tenths of its plane across (the plane is 10 across);
  // the far shore's trees and hills stand some ten units high, uneven along the skyline.
  vec2 along = normalize(direction.xz + vec2(1e-5, 0.0));
  vec2 fromMiddle = world.xz - aModel3.xz;
  float shoreRadius = length(aModel0.xyz) * 3.0;
  float b = dot(fromMiddle, along);
  float toShore = -b + sqrt(max(b * b - dot(fromMiddle, fromMiddle) + shoreRadius * shoreRadius, 0.0));
  float uneven = 0.8 + 0.2 * sin(along.x * 23.0 + along.y * 7.0) * sin(along.y * 17.0 - along.x * 5.0) +
                 0.1 * sin(along.x * 61.0 + along.y * 53.0);
  vSkyline = min(10.0 * uneven / max(toShore, 1.0), 0.8);

  vec3 light = ToLinear(uAmbient) + ToLinear(uSunLight) * max(uToSun.y, 0.0) * 0.5;
  vec3 fog = ToLinear(uFogColor);
  float shore = uFogDensity * (range + toShore);
  vShore = mix(fog, ToLinear(vec3(0.16, 0.22, 0.14)) * light, exp(-shore * shore));
  float shallow = 1.0 - aColor.a;
  float lap = smoothstep(0.82, 0.97, shallow) * (0.6 + 0.4 * sin(uTime * 1.3 + dot(world.xz, vec2(0.4, 0.3))));
  vec3 tint = aColor.rgb * aTint.rgb;
  vBody = (mix(ToLinear(tint), ToLinear(vec3(0.46, 0.52, 0.40)), shallow * shallow) + 0.3 * lap) * light;
  // See-through by the colour's own alpha, or by three quarters when the colour is opaque;
  // clearer in the shallows.
  float alpha = aTint.a < 0.999 ? aTint.a : 0.75;
  vAlpha = alpha * (1.0 - 0.45 * shallow) + 0.3 * lap;
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

constexpr std::string_view kWaterFragment = R"(
in vec3 vWorld;
in float vFog;
in float vFlatUp;
in float vSkyline;
in float vAlpha;
in vec3 vSkyAbove;
in vec3 vSkyLow;
in vec3 vShore;
in vec3 vBody;

uniform vec3 uCameraPosition;
uniform vec3 uToSun;        // unit vector toward the light
uniform vec3 uSunLight;     // colour times intensity; black while the light is off
uniform vec3 uFogColor;
uniform float uTime;        // seconds
uniform float uWaveDetail;  // 1: a fourth, finer wave

layout(location = 0) out vec4 fragColor;

// The slope of a sum of sine waves a sin(k.p + w t): a k cos(k.p + w t) each.
vec2 WaveSlope(vec2 p, float t) {
  vec2 k = vec2(0.31, 0.12);
  vec2 slope = 0.07 * k * cos(dot(k, p) + t * 0.8);
  k = vec2(-0.17, 0.42);
  slope += 0.06 * k * cos(dot(k, p) + t * 1.1);
  k = vec2(1.3, 0.9);
  slope += 0.016 * k * cos(dot(k, p) - t * 2.3);
  if (uWaveDetail > 0.5) {
    k = vec2(-2.1, 2.9);
    slope += 0.007 * k * cos(dot(k, p) + t * 3.1);
  }
  return slope;
}

void main() {
  vec3 toEye = uCameraPosition - vWorld;
  float range = length(toEye);
  toEye /= max(range, 1e-4);
  // Far off, the waves are finer than a pixel: the surface reads flatter there.
  vec2 slope = WaveSlope(vWorld.xz, uTime) / (1.0 + range * 0.02);
  vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));
  vec3 ray = reflect(-toEye, normal);
  float facing = 1.0 - max(dot(normal, toEye), 0.0);
  float facing2 = facing * facing;
  float fresnel = 0.02 + 0.98 * facing2 * facing2 * facing;

  vec3 sky = mix(vSkyLow, vSkyAbove, clamp(ray.y / max(vFlatUp, 0.02), 0.0, 1.5));
  float shore = smoothstep(vSkyline * 1.2, vSkyline * 0.8, ray.y);
  vec3 reflection = mix(sky, vShore, shore);
  float sun = max(dot(ray, uToSun), 0.0);
  float sheen = pow(sun, 40.0);
  float sheen2 = sheen * sheen, sheen8 = sheen2 * sheen2 * sheen2 * sheen2;
  float glint = sheen8 * sheen2 * 6.0 + sheen * 0.12;  // the sun's own sharp glint, and a wider sheen
  vec3 colour = mix(vBody, reflection, fresnel) + ToLinear(uSunLight) * glint * (1.0 - shore);
  float alpha = mix(vAlpha, 1.0, fresnel);
  fragColor = vec4(ToDisplay(mix(ToLinear(uFogColor), colour, vFog)), clamp(alpha, 0.0, 1.0));
}
)";

std::string WithSky(std::string_view body) {
  return std::string(ColourFunctions()) + std::string(kSkyFunctions) + std::string(body);
}

}  // namespace

std::string_view SkyFunctions() { return kSkyFunctions; }

ShaderPair SkyDomeShader() {
  static const std::string vertex = WithSky(std::string(kCloudFunctions) + std::string(kSkyDomeVertex)),
                           fragment = std::string(kCloudFunctions) + std::string(kSkyDomeFragment);
  return {"sky dome", vertex, fragment};
}

ShaderPair SkyDomeFlatShader() {
  static const std::string vertex = "#define CLOUDS_PER_VERTEX\n" + WithSky(std::string(kCloudFunctions) + std::string(kSkyDomeVertex));
  return {"sky dome, clouds per vertex", vertex, kSkyDomeFlatFragment};
}

ShaderPair SkyLightShader() {
  static const std::string vertex = WithSky(kSkyLightVertex);
  return {"sun and moon", vertex, kSkyLightFragment};
}

ShaderPair SkyStarsShader() { return {"stars", kSkyStarsVertex, kSkyStarsFragment}; }
ShaderPair SnowShader() { return {"snowfall", kSnowVertex, kSnowFragment}; }

ShaderPair WaterShader() {
  static const std::string vertex = WithSky(kWaterVertex), fragment = std::string(ColourFunctions()) + std::string(kWaterFragment);
  return {"water", vertex, fragment};
}

}  // namespace rl::gl
