#include "platform/render/gl/GlSky.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/CloudNoise.h"
#include "platform/render/gl/GlSkyShaders.h"

namespace rl::gl {
namespace {

// A vertex array of points with `components` floats each, as attribute 0; left bound.
void UploadPoints(GLuint& array, GLuint& buffer, const std::vector<float>& data, int components) {
  glGenVertexArrays(1, &array);
  glBindVertexArray(array);
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, components, GL_FLOAT, GL_FALSE, components * static_cast<GLsizei>(sizeof(float)), nullptr);
}

// The shaders' own fit of the sRGB curve, for colours handed to them as linear.
Vector3 Linear(Color c) {
  const Vector3 s(c.r, c.g, c.b);
  return s * s * (Vector3(0.305f) + 0.695f * s);
}

// Sunlight above the air, linear: bright enough that the clear sky's zenith comes out the blue
// of a fine day through the display curve. The moon's light is the sun's, far fainter.
const Vector3 kSunAboveTheAir = Vector3(1.0f, 0.97f, 0.91f) * 1.7f;
constexpr int kMaxFlakes = 4000;
constexpr int kCloudTextureSize = 256;

bool NightSky(const SkyMaterial& sky) { return sky.moon; }

}  // namespace

SkyView SkyViewOf(const Camera& camera, Vector3 toLight, Vector3 light, Vector3 ambient, float time, int screenHeight) {
  SkyView view;
  const Matrix4x4 worldToCamera = camera.worldToCameraMatrix();
  view.rotationViewProjection = camera.projectionMatrix() * Matrix4x4(glm::mat3(worldToCamera));
  view.viewProjection = camera.projectionMatrix() * worldToCamera;
  view.eye = camera.transform().position();
  const Quaternion turn = camera.transform().rotation();
  view.right = turn * Vector3(1, 0, 0);
  view.up = turn * Vector3(0, 1, 0);
  view.forward = turn * Vector3(0, 0, 1);
  view.toLight = toLight;
  view.light = light;
  view.ambient = ambient;
  view.fieldOfView = camera.fieldOfView;
  view.aspect = camera.aspect();
  view.time = time;
  view.screenHeight = screenHeight;
  return view;
}

// ---- building ----

std::vector<ShaderPair> GlSky::Shaders() {
  return {SkyDomeShader(), SkyDomeFlatShader(), SkyLightShader(), SkyStarsShader(), SnowShader(), WaterShader()};
}

bool GlSky::Build(std::string* error) {
  auto build = [&](ShaderProgram& program, const ShaderPair& pair) {
    return program.Build(pair.label, pair.vertex, pair.fragment, kShaderDialect, error);
  };
  if (!build(dome_, SkyDomeShader()) || !build(domeFlat_, SkyDomeFlatShader()) || !build(light_, SkyLightShader()) || !build(stars_, SkyStarsShader()) ||
      !build(snow_, SnowShader()))
    return false;
  glGenVertexArrays(1, &emptyArray_);
  BuildGeometry();
  BuildCloudTexture();
  return true;
}

GlSky::~GlSky() {
  const GLuint buffers[] = {domeBuffer_, domeIndices_, starsBuffer_, snowBuffer_};
  const GLuint arrays[] = {emptyArray_, domeArray_, starsArray_, snowArray_};
  glDeleteBuffers(4, buffers);
  glDeleteVertexArrays(4, arrays);
  if (cloudTexture_) glDeleteTextures(1, &cloudTexture_);
}

void GlSky::BuildGeometry() {
  // The dome: rings of directions, close together near the horizon where the colour turns
  // fastest, and 96 around, so that the light's glow and the clouds read per vertex are smooth. It stops
  // where the colour reaches the ground's (a little below the horizon): the camera's clear
  // colour is that colour, so the ground under the eye costs no drawing.
  constexpr float kRingHeights[] = {-0.125f, -0.06f, -0.02f, 0.0f,  0.01f, 0.02f, 0.035f, 0.05f, 0.07f, 0.09f, 0.11f,
                                    0.13f,   0.16f,  0.19f,  0.22f, 0.26f, 0.3f,  0.35f,  0.4f,  0.46f, 0.52f, 0.58f,
                                    0.64f,   0.7f,   0.76f,  0.82f, 0.87f, 0.91f, 0.95f,  0.98f, 1.0f};
  constexpr int kRings = static_cast<int>(std::size(kRingHeights)), kSegments = 96;
  std::vector<float> directions;
  for (float y : kRingHeights) {
    const float across = std::sqrt(std::max(0.0f, 1 - y * y));
    for (int s = 0; s <= kSegments; ++s) {
      const float angle = 6.2831853f * static_cast<float>(s) / kSegments;
      directions.insert(directions.end(), {across * std::cos(angle), y, across * std::sin(angle)});
    }
  }
  std::vector<std::uint32_t> indices;
  for (int r = 0; r + 1 < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      const auto a = static_cast<std::uint32_t>(r * (kSegments + 1) + s), b = a + kSegments + 1;
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  domeIndexCount_ = static_cast<GLsizei>(indices.size());
  UploadPoints(domeArray_, domeBuffer_, directions, 3);
  glGenBuffers(1, &domeIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, domeIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);

  // The stars: the same few hundred every night, spread evenly over the upper sky.
  std::vector<float> stars;
  std::uint32_t seed = 0x9e3779b9u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  while (stars.size() < 4 * 360) {
    const float y = next(), angle = 6.2831853f * next(), brightness = next();
    if (y < 0.06f) continue;
    const float across = std::sqrt(1 - y * y);
    stars.insert(stars.end(), {across * std::cos(angle), y, across * std::sin(angle), 0.25f + 0.75f * brightness * brightness});
  }
  starCount_ = static_cast<GLsizei>(stars.size() / 4);
  UploadPoints(starsArray_, starsBuffer_, stars, 4);

  // The flakes: a place in their box and a size each, the same every run.
  std::vector<float> flakes;
  flakes.reserve(4 * kMaxFlakes);
  for (int i = 0; i < 4 * kMaxFlakes; ++i) flakes.push_back(next());
  flakeCount_ = kMaxFlakes;
  UploadPoints(snowArray_, snowBuffer_, flakes, 4);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlSky::BuildCloudTexture() {
  const std::vector<std::uint8_t> noise = CloudNoise(kCloudTextureSize, 0x5EEDC10Du);
  glGenTextures(1, &cloudTexture_);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudTextureSize, kCloudTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glGenerateMipmap(GL_TEXTURE_2D);  // the layer far off near the horizon reads a blurred level, not shimmer
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // one level per pixel: half the reads of a blend of two
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- drawing ----

void GlSky::SetSkyUniforms(const ShaderProgram& program, const SkyMaterial& sky, const RenderSettingsState& settings,
                           Vector3 toLight) const {
  // By night the light is the moon's, `scattered` as bright as the sun's; by day `scattered` is
  // how much of the clear sky's light shows through the overcast, the gradient making up the rest.
  const bool night = NightSky(sky);
  program.Set("uSkyToLight", toLight);
  program.Set("uSkyLight", kSunAboveTheAir * (night ? sky.scattered : 1.0f));
  program.Set("uSkyClear", night ? 1.0f : sky.scattered);
  program.Set("uSkyZenith", Linear(sky.zenith) * sky.gradient);
  program.Set("uSkyHorizon", Linear(sky.horizon) * sky.gradient);
  program.Set("uSkyHaze", std::clamp(!night && settings.haze >= 0 ? settings.haze : sky.haze, 0.0f, 1.0f));
}

int GlSky::Draw(const SkyMaterial& sky, const RenderSettingsState& settings, const SkyView& view) {
  const float fog = settings.fog ? 1.0f : 0.0f;
  const bool night = NightSky(sky);
  int calls = 0;
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  // The night sky stays clear, for its stars.
  const float cover = night ? 0.0f : std::clamp(settings.clouds >= 0 ? settings.clouds : sky.clouds, 0.0f, 1.0f);
  const ShaderProgram& dome = Tier() >= 3 ? dome_ : domeFlat_;
  dome.Use();
  SetSkyUniforms(dome, sky, settings, view.toLight);
  dome.Set("uRotationViewProjection", view.rotationViewProjection);
  dome.Set("uGround", Vector3(sky.ground.r, sky.ground.g, sky.ground.b));
  dome.Set("uFog", fog);
  dome.Set("uFogColor", Vector3(settings.fogColor.r, settings.fogColor.g, settings.fogColor.b));
  dome.Set("uGalaxy", night ? 0.02f : 0.0f);
  dome.Set("uCover", cover);
  // The layer drifts with the wind, faster than the air below it: a tile is some 6 km across.
  dome.Set("uDrift", Vector2(settings.wind.x, settings.wind.z) * (view.time * 0.0016f));
  dome.Set("uDetail", Tier() >= 3 ? 1.0f : 0.0f);
  dome.Set("uPixelAngle", 2 * std::tan(glm::radians(std::clamp(view.fieldOfView, 1.0f, 170.0f)) / 2) /
                               static_cast<float>(std::max(view.screenHeight, 1)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  dome.Set("uCloudNoise", 0);
  glBindVertexArray(domeArray_);
  glDrawElements(GL_TRIANGLES, domeIndexCount_, GL_UNSIGNED_INT, nullptr);
  glBindTexture(GL_TEXTURE_2D, 0);
  ++calls;

  glEnable(GL_BLEND);
  if (night) {
    glBlendFunc(GL_ONE, GL_ONE);  // starlight adds to the sky
#ifndef __EMSCRIPTEN__
    glEnable(GL_PROGRAM_POINT_SIZE);  // always on in OpenGL ES, where the switch does not exist
#endif
    stars_.Use();
    stars_.Set("uRotationViewProjection", view.rotationViewProjection);
    stars_.Set("uPointSize", std::max(1.0f, std::round(static_cast<float>(view.screenHeight) / 380.0f)));
    stars_.Set("uVisibility", 1.0f - 0.8f * fog);
    glBindVertexArray(starsArray_);
    glDrawArrays(GL_POINTS, 0, starCount_);
#ifndef __EMSCRIPTEN__
    glDisable(GL_PROGRAM_POINT_SIZE);
#endif
    ++calls;
  }
  // The sun (or moon) stands where its light comes from; an overcast and fog dim it.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  light_.Use();
  SetSkyUniforms(light_, sky, settings, view.toLight);
  light_.Set("uRotationViewProjection", view.rotationViewProjection);
  light_.Set("uExtent", night ? 0.08f : 0.30f);
  light_.Set("uDiscRadius", night ? 0.030f : 0.020f);
  light_.Set("uGlow", night ? 0.10f : 0.6f);
  light_.Set("uMoon", night ? 1.0f : 0.0f);
  light_.Set("uMoonColor", Vector3(sky.sunColor.r, sky.sunColor.g, sky.sunColor.b));
  light_.Set("uDim", (1.0f - 0.5f * fog) * (night ? 1.0f : std::min(1.0f, sky.scattered * 1.5f)));
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  ++calls;
  glDisable(GL_BLEND);

  calls += DrawSnow(settings, view);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  return calls;
}

int GlSky::DrawSnow(const RenderSettingsState& settings, const SkyView& view) {
  if (!settings.snowfall) return 0;
  // The box stands on the eye and fits the view: as wide and high as the view at its far end,
  // and deeper the narrower the view, so the scope's view holds as many flakes as the bare eye's.
  const float halfView = glm::radians(std::clamp(view.fieldOfView, 1.0f, 170.0f)) / 2;
  const float zoom = std::clamp(std::tan(glm::radians(30.0f)) / std::tan(halfView), 1.0f, 12.0f);
  const float depth = 12.0f * zoom, height = 2 * depth * std::tan(halfView) * 1.05f;
  const Vector3 box(height * std::max(view.aspect, 0.1f), height, depth);
  const Vector3 corner = view.eye - view.right * (box.x / 2) - view.up * (box.y / 2);
  const int tier = Tier();
  const GLsizei flakes = std::min<GLsizei>(flakeCount_, tier == 1 ? 1500 : tier == 2 ? 2500 : kMaxFlakes);
  // Flakes catch the ambient light and some of the sun's, like the snow on the ground.
  const Vector3 lit = glm::min(view.ambient + view.light * 0.4f + Vector3(0.08f), Vector3(1.0f));

  snow_.Use();
  snow_.Set("uViewProjection", view.viewProjection);
  snow_.Set("uEye", view.eye);
  snow_.Set("uBoxCorner", corner);
  snow_.Set("uBoxRight", view.right);
  snow_.Set("uBoxUp", view.up);
  snow_.Set("uBoxForward", view.forward);
  snow_.Set("uBoxSize", box);
  snow_.Set("uDrift", (settings.wind + Vector3(0, -1.1f, 0)) * view.time);
  snow_.Set("uTime", view.time);
  snow_.Set("uPixelsPerUnit", static_cast<float>(view.screenHeight) / (2 * std::tan(halfView)));
  snow_.Set("uFlakeSize", 0.028f);
  snow_.Set("uFlakeColor", lit);
  snow_.Set("uOpacity", 0.9f);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
#ifndef __EMSCRIPTEN__
  glEnable(GL_PROGRAM_POINT_SIZE);
#endif
  glBindVertexArray(snowArray_);
  glDrawArrays(GL_POINTS, 0, flakes);
#ifndef __EMSCRIPTEN__
  glDisable(GL_PROGRAM_POINT_SIZE);
#endif
  glDisable(GL_BLEND);
  return 1;
}

void GlSky::PrepareWater(const ShaderProgram& water, const SkyMaterial& sky, const RenderSettingsState& settings,
                         const SkyView& view) const {
  water.Use();
  SetSkyUniforms(water, sky, settings, view.toLight);
  water.Set("uWaveDetail", Tier() >= 2 ? 1.0f : 0.0f);
}

int GlSky::Tier() const { return std::clamp(warmUpTier_ ? warmUpTier_ : QualityTier(), 1, 3); }

void GlSky::WarmUp() {
  RenderSettingsState settings;
  settings.snowfall = true;
  const SkyView view;
  for (int tier : {1, 3}) {
    warmUpTier_ = tier;
    for (const char* name : {"night", "day", "snow"})
      if (const SkyMaterial* sky = FindSky(name)) Draw(*sky, settings, view);
  }
  warmUpTier_ = 0;
}

}  // namespace rl::gl
