#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Effects.h"
#include "platform/render/GrassField.h"
#include "platform/render/gl/GlShaderSources.h"
#include "platform/render/gl/GlSkyShaders.h"

namespace rl::gl {
namespace {

constexpr std::size_t kFloatsPerInstance = 20;  // model matrix (16) then colour (4)
constexpr GLsizei kInstanceStride = kFloatsPerInstance * sizeof(float);
constexpr GLuint kModelAttribute = 3, kTintAttribute = 7;
// Where the sun stands in the sky when the scene has no light to say.
const Vector3 kDefaultToSun = glm::normalize(Vector3(0.35f, 0.55f, 0.75f));

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// The six planes of a view-projection matrix, each as (normal, offset): inside where
// dot(normal, p) + offset >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
  const Matrix4x4 t = glm::transpose(m);  // rows of m
  return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool BoxInside(const std::array<Vector4, 6>& planes, Vector3 centre, Vector3 extent) {
  for (const Vector4& p : planes) {
    const Vector3 n(p);
    if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0) return false;
  }
  return true;
}

bool HasExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i)
    if (const GLubyte* text = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)); text && name == reinterpret_cast<const char*>(text))
      return true;
  return false;
}

bool IsTransparent(MaterialKind material, Color color) { return material == MaterialKind::Water || color.a < 0.999f; }

// The shaders' fit of the sRGB curve, for the colours handed to them as uniforms.
float LinearOf(float c) { return c * (c * (c * 0.305306f + 0.682171f) + 0.012523f); }
Vector3 Linear(Color c) { return {LinearOf(c.r), LinearOf(c.g), LinearOf(c.b)}; }
Vector3 Linear(Vector3 c) { return {LinearOf(c.x), LinearOf(c.y), LinearOf(c.z)}; }

// How much nearer a camera's view shows things than a 60° view does.
float ZoomOf(const Camera& camera) {
  const float half = glm::radians(std::clamp(camera.fieldOfView, 0.5f, 179.0f)) / 2;
  return std::tan(glm::radians(30.0f)) / std::tan(half);
}

// A light's colour times intensity in linear light: the colour is linearised, and an intensity
// above 1 stays a plain scale of it.
Vector3 LinearLight(Vector3 light) {
  const float scale = std::max(1.0f, std::max({light.x, light.y, light.z}));
  return Linear(light / scale) * scale;
}

bool CastsShadow(MaterialKind material) {
  return material == MaterialKind::Lit || material == MaterialKind::Foliage || material == MaterialKind::Glossy ||
         material == MaterialKind::Terrain;
}

constexpr GLint kShadowUnit = 1, kGroundAlbedoUnit = 2, kGroundNormalUnit = 3;

// Points the per-instance attributes of the bound vertex array at `buffer`, from instance `first`.
void PointInstances(GLuint buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = first * kInstanceStride;
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kModelAttribute + column);
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    glVertexAttribDivisor(kModelAttribute + column, 1);
  }
  glEnableVertexAttribArray(kTintAttribute);
  glVertexAttribPointer(kTintAttribute, 4, GL_FLOAT, GL_FALSE, kInstanceStride, reinterpret_cast<const void*>(base + 16 * sizeof(float)));
  glVertexAttribDivisor(kTintAttribute, 1);
}

void Upload(GLuint buffer, GLsizeiptr& capacity, const std::vector<float>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(float));
  // The buffer only grows, so a steady scene re-fills it in place instead of reallocating.
  if (bytes > capacity) {
    capacity = std::max<GLsizeiptr>(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
}


}  // namespace

// The uniforms every mesh pass of one camera shares.
struct GlRenderer::PassInputs {
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;
  Vector3 toSun;
  Vector3 sunLight;  // colour × intensity, or black (as given, in sRGB)
  Vector3 ambient;
  Vector3 fogColor;
  float fogDensity;  // 0 with fog off
  float time;
  Vector3 wind{0, 0, 0};
  float zoom = 1;
  // The lit shaders' colours, in linear light: the sun, the ambient, the fog, and the haze,
  // which takes the scene's light (pale by day, dark at night) and stays away from a fog.
  Vector3 linearSun{0}, linearAmbient{0}, linearFog{0}, hazeColor{0};
  float hazeDensity = 0;
  // The sun's shadow map for this camera: none while shadowTaps is 0.
  Matrix4x4 shadowMatrix{1};
  float shadowTaps = 0, shadowTexel = 0, shadowNormalOffset = 0;
};

// ---- building ----

GlRenderer::GlRenderer(World& world) : world_(world) {
  std::string error;
  auto build = [&](ShaderProgram& program, const ShaderPair& pair) {
    return program.Build(pair.label, pair.vertex, pair.fragment, kShaderDialect, &error);
  };
  ready_ = build(surface_, SurfaceShader()) && build(water_, WaterShader()) && build(particles_, ParticleShader()) &&
           sky_.Build(&error) && build(pixelLit_, PixelLitShader(2)) && build(pixelLitHigh_, PixelLitShader(3)) &&
           build(terrainLow_, TerrainShader(1)) && build(terrain_, TerrainShader(2)) && build(terrainHigh_, TerrainShader(3)) &&
           build(fxaa_, SmoothingShader()) && build(shadow_, ShadowShader()) && grass_.Build(&error);
  if (!ready_) Log("Renderer: " + error + " — the 3D view is not drawn");
  // The phone build compiles the same bodies as GLSL ES 3.00; where the driver can check
  // that here, a body that would fail there is reported at once.
  if (ready_ && HasExtension("GL_ARB_ES3_compatibility") && !CheckEsDialect(&error))
    Log("Renderer: " + error + " — the phone build would not draw");
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  // Mesa's rasterisers on the CPU; a browser hides its renderer's name and counts as a GPU.
  if (const GLubyte* name = glGetString(GL_RENDERER)) {
    const std::string renderer = reinterpret_cast<const char*>(name);
    softwareRasteriser_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
  }
#ifdef GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT
  // A software rasteriser filters anisotropically by taking every sample itself: seconds a frame.
  if (!softwareRasteriser_ && HasExtension("GL_EXT_texture_filter_anisotropic")) {
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy_);
    anisotropy_ = std::min(anisotropy_, 8.0f);
  }
#endif
  // A multisampled picture resolves only into a picture of its own format (OpenGL ES insists),
  // and the last one it resolves into is the back buffer: with or without alpha.
  GLint backAlpha = 0;
#ifdef __EMSCRIPTEN__
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &backAlpha);
#else
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &backAlpha);
#endif
  colourFormat_ = backAlpha > 0 ? GL_RGBA8 : GL_RGB8;
  glGenBuffers(1, &instanceBuffer_);
  glGenBuffers(1, &shadowInstanceBuffer_);
  glGenVertexArrays(1, &emptyVertexArray_);
  // Each sampler reads its own unit for good; a browser refuses a draw whose shadow sampler
  // finds no depth texture, even unsampled, so a one-texel map and one-texel layers stand in.
  for (ShaderProgram* program : {&pixelLit_, &pixelLitHigh_, &terrainLow_, &terrain_, &terrainHigh_}) {
    if (!program->valid()) continue;
    program->Use();
    program->Set("uShadowMap", kShadowUnit);
    program->Set("uGroundAlbedo", kGroundAlbedoUnit);
    program->Set("uGroundNormal", kGroundNormalUnit);
  }
  glUseProgram(0);
  EnsureShadowMap(1);
  UpdateGroundTextures();
  // The bursts' corners: position (3), colour (4), place across the quad (2), refilled each frame.
  glGenVertexArrays(1, &particleArray_);
  glBindVertexArray(particleArray_);
  glGenBuffers(1, &particleBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  constexpr GLsizei kParticleStride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kParticleStride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, kParticleStride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kParticleStride, reinterpret_cast<const void*>(7 * sizeof(float)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  BindSurfaceTextures();
  if (ready_) WarmUp(Screen::width(), Screen::height());
}

GlRenderer::~GlRenderer() {
  FreeTarget(smoothed_);
  if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (shadowInstanceBuffer_) glDeleteBuffers(1, &shadowInstanceBuffer_);
  const GLuint ground[] = {groundAlbedo_, groundNormal_};
  glDeleteTextures(2, ground);
  FreeTarget(scene_);
  FreeTarget(between_);
  FreeSampledTarget();
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  const GLuint buffers[] = {particleBuffer_};
  const GLuint arrays[] = {emptyVertexArray_, particleArray_};
  glDeleteBuffers(1, buffers);
  glDeleteVertexArrays(2, arrays);
}

bool GlRenderer::CheckEsDialect(std::string* error) {
  std::vector<ShaderPair> pairs = {SurfaceShader(), ParticleShader(), PixelLitShader(2), PixelLitShader(3), TerrainShader(1),
                                   TerrainShader(2), TerrainShader(3), ShadowShader(), SmoothingShader(), GrassShader()};
  for (const ShaderPair& pair : GlSky::Shaders()) pairs.push_back(pair);
  for (const PostEffectShader& effect : PostEffectShaders())
    pairs.push_back({effect.name, PostEffectVertexShader(), effect.fragment});
  for (const ShaderPair& pair : pairs) {
    ShaderProgram program;
    if (!program.Build(pair.label, pair.vertex, pair.fragment, ShaderDialect::Es, error)) return false;
  }
  return true;
}

// A software rasteriser (llvmpipe) makes the machine code of a program the first time it is
// drawn with a given set of states and target formats: 10–20 ms in the first frame of the first
// hunting scene, and again in the first night scene. One small triangle is drawn here with each
// program in each state the renderer uses, into the back buffer or the multisampled picture
// that the cameras draw into (cleared before every frame) and into the post effects' target,
// so that no scene pays for it when it opens. Every post effect's program is built here too.
void GlRenderer::WarmUp(int width, int height) {
  auto triangle = std::make_shared<Mesh>();
  triangle->name = "warm-up triangle";
  for (Vector3 corner : {Vector3(-1, -1, 0.5f), Vector3(3, -1, 0.5f), Vector3(-1, 3, 0.5f)})
    triangle->vertices.push_back({corner, Vector3(0, 0, 1), Color{1, 1, 1, 1}});
  const MeshRef mesh = triangle;
  const GpuMesh* gpu = meshes_.Get(mesh);
  if (!gpu) return;
  const float identityWhite[kFloatsPerInstance] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  instanceCapacity_ = std::max<GLsizeiptr>(instanceCapacity_, sizeof identityWhite);
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof identityWhite, identityWhite);

  std::vector<Batch> opaque, transparent;
  // Foliage and Glossy surfaces draw with the Lit one's program; the ground has its own.
  opaque.push_back({gpu, MaterialKind::Terrain, 0, 0, gpu->indexCount, 0, 1, 0});
  for (int faces = 0; faces < 3; ++faces) {
    opaque.push_back({gpu, MaterialKind::Lit, faces, 0, gpu->indexCount, 0, 1, 0});
    transparent.push_back({gpu, MaterialKind::Lit, faces, 0, gpu->indexCount, 0, 1, 0});
    transparent.push_back({gpu, MaterialKind::Water, faces, 0, gpu->indexCount, 0, 1, 0});
  }
  PassInputs pass{Matrix4x4(1), Vector3(0), kDefaultToSun, Vector3(1), Vector3(0.5f), Vector3(0.5f), 0.01f, 0};
  EnsureTarget(scene_, std::max(1, width), std::max(1, height), true);
  const int samples = SamplesToUse();
  if (samples > 0) EnsureSampledTarget(std::max(1, width), std::max(1, height), samples);
  // The cameras draw into the back buffer or the multisampled picture, and into the effects' target.
  for (GLuint framebuffer : {samples > 0 ? sampled_.framebuffer : GLuint{0}, scene_.framebuffer}) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Every tier's programs, the ground's among them.
    const bool textured = groundTextured_;
    groundTextured_ = true;
    for (int tier = 1; tier <= 3; ++tier) {
      tierDrawn_ = tier;
      DrawBatches(opaque, pass);
    }
    groundTextured_ = textured;
    tierDrawn_ = std::clamp(QualityTier(), 1, 3);
    grass_.WarmUp(*gpu, {pass.viewProjection, pass.cameraPosition, pass.toSun, pass.sunLight, pass.ambient, pass.fogColor, pass.fogDensity, 0});
    sky_.WarmUp();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    DrawBatches(transparent, pass);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    particleData_.assign({-1, -1, 0.5f, 1, 1, 1, 1, -1, -1, 3, -1, 0.5f, 1, 1, 1, 1, 1, -1, -1, 3, 0.5f, 1, 1, 1, 1, -1, 1});
    DrawParticleData(pass);
  }
  // The shadow map's program, into its depth-only framebuffer, swaying and not.
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, 1, 1);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  shadow_.Use();
  shadow_.Set("uViewProjection", Matrix4x4(1));
  glBindVertexArray(gpu->vertexArray);
  PointInstances(instanceBuffer_, 0);
  for (float sway : {0.0f, 1.0f}) {
    shadow_.Set("uSway", sway);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, 1);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.colour);
  // The last effect draws into the back buffer, or into the multisampled picture.
  glBindFramebuffer(GL_FRAMEBUFFER, sampled_.framebuffer);
  for (const PostEffectShader& effect : PostEffectShaders())
    if (const ShaderProgram* program = PostProgram(effect.name)) {
      program->Use();
      program->Set("uSource", 0);
      glDrawArrays(GL_TRIANGLES, 0, 3);
    }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  fxaa_.Use();  // the smoothing post-process, into the back buffer
  fxaa_.Set("uSource", 0);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glFrontFace(GL_CCW);
  glViewport(0, 0, std::max(1, width), std::max(1, height));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  FreeTarget(scene_);  // the compiled code stays; the menus need no offscreen picture
  FreeSampledTarget();
  stats_ = {};
}

// ---- drawing ----

bool GlRenderer::Render(int drawableWidth, int drawableHeight) {
  stats_ = {};
  // A scene's meshes go with it: their buffers are freed as the next scene is first drawn
  // (else a tour of every scene would keep every terrain on the GPU), and every so often
  // for meshes that a scene itself let go. The post effects' targets (6 MB at 1024 × 768)
  // are made again by the first camera that needs them.
  const ActiveScene& scene = SceneManager::GetActiveScene();
  const bool sceneChanged = scene.buildIndex != sceneDrawn_.buildIndex || scene.name != sceneDrawn_.name;
  if (sceneChanged) {
    sceneDrawn_ = scene;
    FreeTarget(scene_);
    FreeTarget(smoothed_);
    FreeTarget(between_);
    FreeSampledTarget();
  }
  if (sceneChanged || ++frames_ % 120 == 0) meshes_.ReleaseUnused();
  const std::vector<Camera*> cameras = Camera::allCameras();
  if (!ready_ || cameras.empty() || drawableWidth <= 0 || drawableHeight <= 0) return false;

  tierDrawn_ = std::clamp(QualityTier(), 1, 3);
  UpdateGroundTextures();
  BindSurfaceTextures();
  GatherItems();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The picture the cameras draw into, one over the other: the back buffer, or the multisampled
  // picture that is resolved into it at the end.
  const int samples = SamplesToUse();
  if (samples > 0) EnsureSampledTarget(drawableWidth, drawableHeight, samples);
  else FreeSampledTarget();
  // Without multisampling, the cameras may draw into a plain picture that a post-process
  // smooths into the back buffer at the end.
  const bool postSmoothing = samples == 0 && SmoothsAfter() && fxaa_.valid();
  if (postSmoothing) EnsureTarget(smoothed_, drawableWidth, drawableHeight, true, true);
  else FreeTarget(smoothed_);
  const GLuint picture = samples > 0 ? sampled_.framebuffer : postSmoothing ? smoothed_.framebuffer : 0;
  for (const Camera* camera : cameras) {
    const std::vector<const PostEffect*> effects = KnownEffects(*camera);
    if (effects.empty()) {
      DrawCamera(*camera, drawableWidth, drawableHeight, picture);
      continue;
    }
    EnsureTarget(scene_, drawableWidth, drawableHeight, true);
    if (picture) {
      // Drawn smooth over the picture so far (or after clearing it), then read by the effects
      // unsampled; the last effect's output is the picture so far for the cameras after it.
      DrawCamera(*camera, drawableWidth, drawableHeight, picture);
      Resolve(picture, scene_.framebuffer, drawableWidth, drawableHeight);
      RunPostEffects(effects, drawableWidth, drawableHeight, picture);
      continue;
    }
    // A camera that keeps what is under it starts from the picture drawn so far.
    if (camera->clearFlags == CameraClear::DepthOnly) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, scene_.framebuffer);
      glBlitFramebuffer(0, 0, drawableWidth, drawableHeight, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
    DrawCamera(*camera, drawableWidth, drawableHeight, scene_.framebuffer);
    RunPostEffects(effects, drawableWidth, drawableHeight, 0);
  }
  if (postSmoothing) {
    SmoothInto(0, drawableWidth, drawableHeight);
  } else if (picture) {
    Resolve(picture, 0, drawableWidth, drawableHeight);
  }

  // Leave the state the GUI painter expects.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, drawableWidth, drawableHeight);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    if (reported_.insert(std::string("gl:") + code).second) Log(std::string("Renderer: OpenGL error ") + code + " while drawing");
  }
  stats_.cameras = static_cast<int>(cameras.size());
  stats_.meshesOnGpu = meshes_.size();
  return true;
}

void GlRenderer::GatherItems() {
  items_.clear();
  // The renderers of active objects, in scene order, from the world's index: the thousands of
  // objects without a mesh cost nothing here.
  const GameObject* posedObject = nullptr;
  Matrix4x4 model(1);
  for (const MeshRenderer* renderer : world_.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->mesh) continue;
    const GpuMesh* mesh = meshes_.Get(renderer->mesh);
    if (!mesh) continue;
    const GameObject& object = renderer->gameObject();
    if (&object != posedObject) {
      model = object.transform().localToWorldMatrix();
      posedObject = &object;
    }
    const glm::mat3 linear(model);
    const Vector3 localCentre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    const Vector3 localExtent = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    items_.push_back({mesh, renderer->lods.empty() ? nullptr : &renderer->lods, renderer->castsShadow, model, renderer->color,
                      renderer->material, object.layer, glm::determinant(linear) < 0, Vector3(model * Vector4(localCentre, 1)),
                      absolute * localExtent});
  }
}

std::vector<const PostEffect*> GlRenderer::KnownEffects(const Camera& camera) {
  std::vector<const PostEffect*> known;
  for (const PostEffect& effect : camera.effects) {
    if (!effect.enabled) continue;
    if (PostProgram(effect.shader)) known.push_back(&effect);
  }
  return known;
}

void GlRenderer::DrawCamera(const Camera& camera, int width, int height, GLuint framebuffer) {
  const RenderSettingsState& settings = RenderSettings();
  const SkyMaterial* sky = nullptr;
  if (camera.clearFlags == CameraClear::Skybox) {
    sky = FindSky(settings.skybox);
    if (!sky && reported_.insert("sky:" + settings.skybox).second)
      Log("Renderer: no sky material named '" + settings.skybox + "'; cameras clear to their background colour");
  }
  const Matrix4x4 view = camera.worldToCameraMatrix();
  PassInputs pass;
  pass.viewProjection = camera.projectionMatrix() * view;
  pass.cameraPosition = camera.transform().position();
  pass.toSun = kDefaultToSun;
  pass.sunLight = Vector3(0);
  if (const Light* light = world_.FindObjectOfType<Light>()) {
    const Vector3 travel = light->direction();
    if (glm::dot(travel, travel) > 1e-12f) pass.toSun = -glm::normalize(travel);
    pass.sunLight = Rgb(light->color) * light->intensity;
  }
  pass.ambient = Rgb(settings.ambientLight);
  pass.fogColor = Rgb(settings.fogColor);
  pass.fogDensity = settings.fog ? std::max(0.0f, settings.fogDensity) : 0.0f;
  pass.time = Time::unscaledTime();
  pass.wind = settings.wind;
  pass.zoom = ZoomOf(camera);
  pass.linearSun = LinearLight(pass.sunLight);
  pass.linearAmbient = Linear(pass.ambient);
  pass.linearFog = Linear(pass.fogColor);
  const Vector3 a = pass.linearAmbient;
  const float daylight = std::clamp((0.2126f * a.x + 0.7152f * a.y + 0.0722f * a.z) / 0.35f, 0.0f, 1.0f);
  pass.hazeColor = pass.linearFog * daylight;
  pass.hazeDensity = pass.fogDensity > 0 ? 0.0f : settings.hazeDensity;
  // The sun's shadow map is drawn first, into its own framebuffer.
  DrawShadowMap(camera, pass);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClear::Skybox:
    case CameraClear::SolidColor: {
      // Under a sky, what the dome leaves open is the ground (or the fog) below the horizon.
      const Color clear = !sky ? camera.backgroundColor : settings.fog ? settings.fogColor : sky->ground;
      glClearColor(clear.r, clear.g, clear.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
  }

  BuildBatches(camera, pass.viewProjection, glm::determinant(glm::mat3(view)) < 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  DrawBatches(opaque_, pass);
  DrawContactShadows(camera, pass);
  if (camera.Renders(0))
    stats_.drawCalls += grass_.Draw(camera, {pass.viewProjection, pass.cameraPosition, pass.toSun, pass.sunLight, pass.ambient,
                                             pass.fogColor, pass.fogDensity, pass.time}, meshes_);
  const SkyView skyView = SkyViewOf(camera, pass.toSun, pass.sunLight, pass.ambient, pass.time, height);
  if (sky) stats_.drawCalls += sky_.Draw(*sky, settings, skyView);

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);  // the target's alpha stays opaque
    glDepthMask(GL_FALSE);
    // The water mirrors the sky of the scene, or a day's when the camera draws none.
    const SkyMaterial* mirrored = sky ? sky : FindSky(settings.skybox);
    if (!mirrored) mirrored = FindSky("day");
    sky_.PrepareWater(water_, *mirrored, settings, skyView);
    DrawBatches(transparent_, pass);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (camera.Renders(0)) DrawParticles(camera, pass);
}

void GlRenderer::DrawParticles(const Camera& camera, const PassInputs& pass) {
  const std::vector<Particle>& particles = Effects().particles();
  if (particles.empty()) return;
  // Far to near, so that the soft dots blend in order; each a square facing the camera.
  const Vector3 eye = pass.cameraPosition;
  particleOrder_.clear();
  for (std::size_t i = 0; i < particles.size(); ++i)
    particleOrder_.emplace_back(glm::distance(particles[i].position, eye), i);
  std::sort(particleOrder_.begin(), particleOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const Quaternion turn = camera.transform().rotation();
  const Vector3 right = turn * Vector3(1, 0, 0), up = turn * Vector3(0, 1, 0);
  particleData_.clear();
  for (const auto& [distance, index] : particleOrder_) {
    const Particle& p = particles[index];
    const float half = p.width() / 2;
    const float alpha = p.colour.a * p.opacity();
    auto corner = [&](float x, float y) {
      const Vector3 at = p.position + (right * x + up * y) * half;
      particleData_.insert(particleData_.end(), {at.x, at.y, at.z, p.colour.r, p.colour.g, p.colour.b, alpha, x, y});
    };
    corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1), corner(1, 1), corner(-1, 1);
  }
  DrawParticleData(pass);
}

void GlRenderer::DrawContactShadows(const Camera& camera, const PassInputs& pass) {
  if (tierDrawn_ != 1) return;
  const Terrain* terrain = Terrain::activeTerrain();
  if (!terrain) return;
  particleData_.clear();
  for (const ContactShadow* shadow : world_.FindObjectsOfType<ContactShadow>()) {
    if (!shadow->enabled() || !camera.Renders(shadow->gameObject().layer)) continue;
    const Vector3 at = shadow->transform().position();
    const float r = std::max(0.05f, shadow->radius), ground = terrain->SampleHeight(at);
    if (at.y - ground > r * 3) continue;  // a bird in the air casts none
    // A square lying on the ground, each corner lifted a little off the slope under it; the
    // particles' program rounds it into a soft dot.
    auto corner = [&](float x, float z) {
      const float cx = at.x + x * r, cz = at.z + z * r;
      particleData_.insert(particleData_.end(),
                           {cx, terrain->SampleHeight(cx, cz) + 0.06f, cz, 0, 0, 0, std::clamp(shadow->darkness, 0.0f, 1.0f), x, z});
    };
    corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, -1), corner(1, 1), corner(-1, 1);
  }
  if (!particleData_.empty()) DrawParticleData(pass);
}

void GlRenderer::DrawParticleData(const PassInputs& pass) {
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(particleData_.size() * sizeof(float));
  if (bytes > particleCapacity_) {
    particleCapacity_ = std::max<GLsizeiptr>(bytes, particleCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleData_.data());

  particles_.Use();
  particles_.Set("uViewProjection", pass.viewProjection);
  particles_.Set("uCameraPosition", pass.cameraPosition);
  particles_.Set("uLight", pass.ambient + pass.sunLight * 0.6f);
  particles_.Set("uFogColor", pass.fogColor);
  particles_.Set("uFogDensity", pass.fogDensity);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);  // dots do not hide one another; the ground and trees still hide them
  glBindVertexArray(particleArray_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleData_.size() / 9));
  ++stats_.drawCalls;
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::BuildBatches(const Camera& camera, const Matrix4x4& viewProjection, bool viewMirrored) {
  const std::array<Vector4, 6> planes = FrustumPlanes(viewProjection);
  const Vector3 eye = camera.transform().position();
  const float zoom = ZoomOf(camera);
  auto distanceTo = [&](Vector3 centre, Vector3 extent) { return std::max(0.0f, glm::length(centre - eye) - glm::length(extent)); };
  auto facesOf = [&](const Item& item) {
    if (item.mesh->winding == Winding::Mixed) return 2;
    // A triangle that winds along its normal and faces the viewer winds counter-clockwise on
    // screen; each mirror on the way (the mesh's own winding, the model, the view) flips that.
    const bool counterClockwise = ((item.mesh->winding == Winding::AlongNormals) != item.mirrored) != viewMirrored;
    return counterClockwise ? 0 : 1;
  };

  // What is in view: whole meshes by their bounds, big ones chunk by chunk.
  drawn_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!camera.Renders(item.layer)) continue;
    if (!BoxInside(planes, item.centre, item.extent)) {
      ++stats_.culled;
      continue;
    }
    const bool transparent = IsTransparent(item.material, item.color);
    const int material = static_cast<int>(item.material), faces = facesOf(item);
    if (item.mesh->chunks.empty() || item.lods) {
      const float distance = distanceTo(item.centre, item.extent);
      const GpuMesh* level = LevelFor(item, distance, zoom);
      drawn_.push_back({transparent ? 1 : 0, level, transparent ? nullptr : level, material, faces,
                        transparent ? -distance : 0.0f, i, -1, distance});
      continue;
    }
    const glm::mat3 linear(item.model);
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    for (std::size_t c = 0; c < item.mesh->chunks.size(); ++c) {
      const MeshChunk& chunk = item.mesh->chunks[c];
      const Vector3 centre(item.model * Vector4((chunk.boundsMin + chunk.boundsMax) * 0.5f, 1));
      const Vector3 extent = absolute * ((chunk.boundsMax - chunk.boundsMin) * 0.5f);
      if (!BoxInside(planes, centre, extent)) continue;
      const float distance = distanceTo(centre, extent);
      drawn_.push_back({transparent ? 1 : 0, item.mesh, nullptr, material, faces, transparent ? -distance : 0.0f, i,
                        static_cast<int>(c), distance});
    }
  }

  // Opaque: whole meshes grouped by mesh (one instanced call each), and the groups drawn near
  // to far so that the depth test spares the pixels behind them. See-through: far to near,
  // so that they blend in order. Neighbouring chunks of one renderer make one call.
  std::sort(drawn_.begin(), drawn_.end());
  instanceData_.clear();
  opaque_.clear();
  transparent_.clear();
  std::size_t lastItem = items_.size();
  for (const Drawn& d : drawn_) {
    const Item& item = items_[d.item];
    std::vector<Batch>& batches = d.pass == 0 ? opaque_ : transparent_;
    const GLsizei firstIndex = d.chunk < 0 ? 0 : item.mesh->chunks[static_cast<std::size_t>(d.chunk)].firstIndex;
    const GLsizei indexCount = d.chunk < 0 ? d.mesh->indexCount : item.mesh->chunks[static_cast<std::size_t>(d.chunk)].indexCount;
    Batch* last = batches.empty() ? nullptr : &batches.back();
    const bool sameKind = last && last->mesh == d.mesh && static_cast<int>(last->material) == d.material && last->faces == d.faces;
    if (d.chunk >= 0 && d.item == lastItem) {
      // Another chunk of the renderer just added: its instance is already in the buffer.
      if (sameKind && last->firstIndex + last->indexCount == firstIndex) {
        last->indexCount += indexCount;
        last->distance = std::min(last->distance, d.distance);
      } else {
        const std::size_t slot = instanceData_.size() / kFloatsPerInstance - 1;
        batches.push_back({d.mesh, item.material, d.faces, firstIndex, indexCount, slot, 1, d.distance});
      }
      continue;
    }
    const std::size_t slot = instanceData_.size() / kFloatsPerInstance;
    const float* m = &item.model[0][0];
    instanceData_.insert(instanceData_.end(), m, m + 16);
    instanceData_.insert(instanceData_.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    lastItem = d.item;
    ++stats_.instances;
    if (d.chunk < 0 && sameKind && d.pass == 0 && last->indexCount == indexCount && last->first + last->count == slot) {
      last->count += 1;
      last->distance = std::min(last->distance, d.distance);
    } else {
      batches.push_back({d.mesh, item.material, d.faces, firstIndex, indexCount, slot, 1, d.distance});
    }
  }
  std::stable_sort(opaque_.begin(), opaque_.end(), [](const Batch& a, const Batch& b) { return a.distance < b.distance; });

  Upload(instanceBuffer_, instanceCapacity_, instanceData_);
}

void GlRenderer::DrawBatches(const std::vector<Batch>& batches, const PassInputs& pass) {
  const ShaderProgram* current = nullptr;
  const GroundLook& ground = RenderSettings().ground;
  for (const Batch& batch : batches) {
    const bool terrain = batch.material == MaterialKind::Terrain && groundTextured_;
    const ShaderProgram& program = batch.material == MaterialKind::Water ? water_
                                   : terrain   ? (tierDrawn_ >= 3 ? terrainHigh_ : tierDrawn_ == 2 ? terrain_ : terrainLow_)
                                   : tierDrawn_ >= 3 ? pixelLitHigh_
                                   : tierDrawn_ == 2 ? pixelLit_
                                                     : surface_;
    if (&program != current) {
      current = &program;
      program.Use();
      program.Set("uViewProjection", pass.viewProjection);
      program.Set("uCameraPosition", pass.cameraPosition);
      program.Set("uToSun", pass.toSun);
      program.Set("uTime", pass.time);
      if (&program == &water_) {
        // The water's shader still mixes its colours as given.
        program.Set("uSunLight", pass.sunLight);
        program.Set("uAmbient", pass.ambient);
        program.Set("uFogColor", pass.fogColor);
      } else {
        program.Set("uSunLight", pass.linearSun);
        program.Set("uAmbient", pass.linearAmbient);
        program.Set("uFogColor", pass.linearFog);
        program.Set("uWind", pass.wind);
        program.Set("uHazeColor", pass.hazeColor);
        program.Set("uHazeDensity", pass.hazeDensity);
        program.Set("uShadowMatrix", pass.shadowMatrix);
        program.Set("uShadows", pass.shadowTaps);
        program.Set("uShadowTexel", pass.shadowTexel);
        program.Set("uShadowNormalOffset", pass.shadowNormalOffset);
      }
      if (terrain) {
        program.Set("uSplat", Vector4(ground.dryGrass, ground.dirt, std::cos(glm::radians(ground.rockSlope)), ground.snowLine));
        program.Set("uSandLine", ground.sandLine);
        program.Set("uHeightLines", Vector3(ground.rockLine, ground.dirtLine, ground.darkGrassLine));
        program.Set("uDarkGrass", Linear(ground.darkGrass));
        float tints[GroundLook::kLayers * 3], means[GroundLook::kLayers * 3], tiles[GroundLook::kLayers];
        for (int i = 0; i < GroundLook::kLayers; ++i) {
          const GroundLayer& layer = ground.layers[i];
          const Vector3 tint = Linear(layer.tint);
          // The picture's average (its 1 × 1 level), for the low tier's colour per vertex.
          Vector3 mean = tint;
          if (layer.albedo && !layer.albedo->levels.empty() && layer.albedo->levels.back().size() >= 4) {
            const std::vector<std::uint8_t>& texel = layer.albedo->levels.back();
            mean *= Linear(Vector3(texel[0], texel[1], texel[2]) / 255.0f);
          }
          for (int c = 0; c < 3; ++c) tints[i * 3 + c] = tint[c], means[i * 3 + c] = mean[c];
          tiles[i] = std::max(0.1f, layer.tile);
        }
        glUniform3fv(program.Location("uLayerTint"), GroundLook::kLayers, tints);
        glUniform3fv(program.Location("uLayerMean"), GroundLook::kLayers, means);
        glUniform1fv(program.Location("uLayerTile"), GroundLook::kLayers, tiles);
      }
    }
    const bool lit = batch.material != MaterialKind::Unlit;
    program.Set("uLit", lit ? 1.0f : 0.0f);
    program.Set("uFogDensity", lit ? pass.fogDensity : 0.0f);
    program.Set("uSway", batch.material == MaterialKind::Foliage ? 1.0f : 0.0f);
    program.Set("uGloss", batch.material == MaterialKind::Glossy ? 1.0f : 0.0f);
    if (batch.faces == 2) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(batch.faces == 0 ? GL_CCW : GL_CW);
    }

    glBindVertexArray(batch.mesh->vertexArray);
    PointInstances(instanceBuffer_, batch.first);
    const auto count = static_cast<GLsizei>(batch.count);
    glDrawElementsInstanced(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstIndex) * sizeof(std::uint32_t)), count);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
}

const GpuMesh* GlRenderer::LevelFor(const Item& item, float distance, float zoom) {
  if (!item.lods) return item.mesh;
  // A zoomed view sees as near as a 60° view would at distance / zoom.
  const float seen = distance / std::max(zoom, 1e-3f);
  const GpuMesh* chosen = item.mesh;
  for (const MeshLod& lod : *item.lods) {
    if (seen < lod.distance) break;
    if (const GpuMesh* level = meshes_.Get(lod.mesh)) chosen = level;
  }
  return chosen;
}

// ---- the sun's shadow ----

void GlRenderer::EnsureShadowMap(int size) {
  if (shadowMap_ && shadowSize_ == size) return;
  if (!shadowMap_) glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Compared as it is read, with the four nearest texels blended: a soft edge for one tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && reported_.insert("shadow framebuffer").second)
    Log("Renderer: the shadow map's framebuffer is incomplete; nothing casts a shadow");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowSize_ = size;
}

bool GlRenderer::DrawShadowMap(const Camera& camera, PassInputs& pass) {
  pass.shadowTaps = 0;
  if (tierDrawn_ < 2 || glm::dot(pass.sunLight, pass.sunLight) <= 0) return false;
  const int size = tierDrawn_ >= 3 ? 2048 : 1024;
  EnsureShadowMap(size);

  // The stretch of the view the map covers: near the eye unzoomed; through a scope, around the
  // ground it looks at, so the animal there keeps a crisp shadow.
  const Transform& eyeAt = camera.transform();
  const Vector3 eye = eyeAt.position(), forward = eyeAt.forward(), right = eyeAt.right(), up = eyeAt.up();
  float nearest = camera.nearClipPlane, farthest = std::min(camera.farClipPlane, 90.0f);
  if (pass.zoom > 1.5f) {
    float aim = 300;  // when the view meets no ground
    if (const Terrain* terrain = Terrain::activeTerrain())
      if (const std::optional<Vector3> hit = RayHitsGround(GrassGroundOf(*terrain, RenderSettings()), {eye, forward}, camera.farClipPlane, 3))
        aim = glm::distance(*hit, eye);
    nearest = std::max(nearest, aim - 40);
    farthest = std::min(camera.farClipPlane, aim + 40);
  }
  const float tanY = std::tan(glm::radians(camera.fieldOfView) / 2), tanX = tanY * camera.aspect();
  const Vector3 helper = std::abs(pass.toSun.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  const Matrix4x4 lightView = glm::lookAt(Vector3(0), -pass.toSun, helper);
  Vector3 low(1e30f), high(-1e30f);
  for (float d : {nearest, farthest})
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) {
        const Vector3 corner = eye + forward * d + right * (sx * tanX * d) + up * (sy * tanY * d);
        const Vector3 seen(lightView * Vector4(corner, 1));
        low = glm::min(low, seen);
        high = glm::max(high, seen);
      }
  // A square that moves in whole texels, so that the shadows' edges do not crawl as the view turns.
  const float extent = std::max(high.x - low.x, high.y - low.y) * 1.02f;
  const float texel = extent / static_cast<float>(size);
  low.x = std::floor(low.x / texel) * texel;
  low.y = std::floor(low.y / texel) * texel;
  // What stands up to 250 units toward the sun still throws its shadow into the stretch.
  const Matrix4x4 lightProjection = glm::ortho(low.x, low.x + extent, low.y, low.y + extent, -(high.z + 250.0f), -(low.z - 5.0f));
  const Matrix4x4 lightViewProjection = lightProjection * lightView;

  // The casters inside that box, grouped by mesh.
  const std::array<Vector4, 6> planes = FrustumPlanes(lightViewProjection);
  struct Caster {
    const GpuMesh* mesh;
    GLsizei firstIndex, indexCount;
    bool sways;
    std::size_t item;
  };
  std::vector<Caster> casters;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!item.castsShadow || !CastsShadow(item.material) || item.color.a < 0.999f || !camera.Renders(item.layer)) continue;
    if (!BoxInside(planes, item.centre, item.extent)) continue;
    const bool sways = item.material == MaterialKind::Foliage;
    if (item.mesh->chunks.empty() || item.lods) {
      const GpuMesh* level = LevelFor(item, std::max(0.0f, glm::length(item.centre - eye) - glm::length(item.extent)), pass.zoom);
      casters.push_back({level, 0, level->indexCount, sways, i});
      continue;
    }
    const glm::mat3 linear(item.model);
    const glm::mat3 absolute(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
    for (const MeshChunk& chunk : item.mesh->chunks) {
      const Vector3 centre(item.model * Vector4((chunk.boundsMin + chunk.boundsMax) * 0.5f, 1));
      if (BoxInside(planes, centre, absolute * ((chunk.boundsMax - chunk.boundsMin) * 0.5f)))
        casters.push_back({item.mesh, chunk.firstIndex, chunk.indexCount, sways, i});
    }
  }
  std::stable_sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) {
    return std::tie(a.mesh, a.sways, a.firstIndex) < std::tie(b.mesh, b.sways, b.firstIndex);
  });
  shadowInstanceData_.clear();
  for (const Caster& c : casters) {
    const Item& item = items_[c.item];
    const float* m = &item.model[0][0];
    shadowInstanceData_.insert(shadowInstanceData_.end(), m, m + 16);
    shadowInstanceData_.insert(shadowInstanceData_.end(), {1, 1, 1, 1});
  }
  Upload(shadowInstanceBuffer_, shadowInstanceCapacity_, shadowInstanceData_);

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin leaves and open meshes cast from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow_.Use();
  shadow_.Set("uViewProjection", lightViewProjection);
  shadow_.Set("uWind", pass.wind);
  shadow_.Set("uTime", pass.time);
  float swaying = -1;
  for (std::size_t i = 0; i < casters.size();) {
    // Runs of one mesh and one range make one instanced call.
    std::size_t j = i + 1;
    while (j < casters.size() && casters[j].mesh == casters[i].mesh && casters[j].firstIndex == casters[i].firstIndex &&
           casters[j].indexCount == casters[i].indexCount && casters[j].sways == casters[i].sways)
      ++j;
    if ((casters[i].sways ? 1.0f : 0.0f) != swaying) {
      swaying = casters[i].sways ? 1.0f : 0.0f;
      shadow_.Set("uSway", swaying);
    }
    glBindVertexArray(casters[i].mesh->vertexArray);
    PointInstances(shadowInstanceBuffer_, i);
    glDrawElementsInstanced(GL_TRIANGLES, casters[i].indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(casters[i].firstIndex) * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(j - i));
    ++stats_.drawCalls;
    i = j;
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const Matrix4x4 toTexture = glm::translate(Matrix4x4(1), Vector3(0.5f)) * glm::scale(Matrix4x4(1), Vector3(0.5f));
  pass.shadowMatrix = toTexture * lightViewProjection;
  pass.shadowTaps = tierDrawn_ >= 3 ? 4.0f : 1.0f;
  pass.shadowTexel = 1.0f / static_cast<float>(size);
  pass.shadowNormalOffset = texel * 1.5f;
  return true;
}

// ---- the ground's layers ----

void GlRenderer::UpdateGroundTextures() {
  const GroundLook& ground = RenderSettings().ground;
  std::vector<const void*> from;
  for (const GroundLayer& layer : ground.layers) from.insert(from.end(), {layer.albedo.get(), layer.normal.get()});
  if (groundAlbedo_ && from == groundMadeFrom_) return;
  groundMadeFrom_ = from;
  groundTextured_ = ground.any();
  // One array a kind: every layer at the size of the first picture found (a missing one white,
  // or a flat normal), each with its whole mip chain.
  auto build = [&](GLuint& texture, bool normals) {
    if (!texture) glGenTextures(1, &texture);
    int side = 1;
    std::size_t levels = 1;
    for (const GroundLayer& layer : ground.layers)
      if (const ImageRef& image = normals ? layer.normal : layer.albedo; image && image->width > 0 && !image->levels.empty()) {
        side = image->width;
        levels = image->levels.size();
        break;
      }
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture);
    const GLenum format = normals ? GL_RGBA8 : GL_SRGB8_ALPHA8;
    for (std::size_t level = 0; level < levels; ++level) {
      const int width = std::max(1, side >> level);
      glTexImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), static_cast<GLint>(format), width, width, GroundLook::kLayers, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      for (int i = 0; i < GroundLook::kLayers; ++i) {
        const ImageRef& image = normals ? ground.layers[i].normal : ground.layers[i].albedo;
        const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(width) * 4;
        if (image && image->width == side && image->height == side && level < image->levels.size() && image->levels[level].size() == bytes) {
          glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, i, width, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                          image->levels[level].data());
        } else {
          if (image && reported_.insert("ground layer " + image->name).second)
            Log("Renderer: the ground picture '" + image->name + "' is not " + std::to_string(side) + " pixels square with its mip levels; drawn plain");
          const std::vector<std::uint8_t> plain(bytes, 0);
          std::vector<std::uint8_t> fill = plain;
          for (std::size_t p = 0; p < bytes; p += 4) {
            fill[p] = normals ? 128 : 255, fill[p + 1] = normals ? 128 : 255, fill[p + 2] = 255, fill[p + 3] = 255;
          }
          glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, i, width, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, fill.data());
        }
      }
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
#ifdef GL_TEXTURE_MAX_ANISOTROPY_EXT
    // The ground is seen at grazing angles all the way to the ridges.
    if (anisotropy_ > 1) glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy_);
#endif
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
  };
  build(groundAlbedo_, false);
  build(groundNormal_, true);
}

void GlRenderer::BindSurfaceTextures() {
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glActiveTexture(GL_TEXTURE0 + kGroundAlbedoUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, groundAlbedo_);
  glActiveTexture(GL_TEXTURE0 + kGroundNormalUnit);
  glBindTexture(GL_TEXTURE_2D_ARRAY, groundNormal_);
  glActiveTexture(GL_TEXTURE0);
}

// ---- post effects ----

const ShaderProgram* GlRenderer::PostProgram(const std::string& name) {
  for (const auto& [built, program] : postPrograms_)
    if (built == name) return program.valid() ? &program : nullptr;
  ShaderProgram program;
  if (const PostEffectShader* shader = FindPostEffectShader(name)) {
    std::string error;
    if (!program.Build(name, PostEffectVertexShader(), shader->fragment, kShaderDialect, &error)) Log("Renderer: " + error);
  } else {
    Log("No post effect shader named " + name);
  }
  postPrograms_.emplace_back(name, std::move(program));  // a failure is remembered too: logged once
  return postPrograms_.back().second.valid() ? &postPrograms_.back().second : nullptr;
}

void GlRenderer::RunPostEffects(const std::vector<const PostEffect*>& effects, int width, int height, GLuint finalTarget) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVertexArray_);
  glActiveTexture(GL_TEXTURE0);
  const Target* source = &scene_;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const PostEffect& effect = *effects[i];
    const bool last = i + 1 == effects.size();
    const Target* destination = nullptr;
    if (!last) {
      Target& next = source == &scene_ ? between_ : scene_;
      EnsureTarget(next, width, height, &next == &scene_);
      destination = &next;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, destination ? destination->framebuffer : finalTarget);
    glViewport(0, 0, width, height);
    const ShaderProgram& program = *PostProgram(effect.shader);
    const PostEffectShader& shader = *FindPostEffectShader(effect.shader);
    program.Use();
    glBindTexture(GL_TEXTURE_2D, source->colour);
    program.Set("uSource", 0);
    program.Set("uResolution", Vector2(static_cast<float>(width), static_cast<float>(height)));
    for (const auto& [input, fallback] : shader.inputs) {
      const auto given = effect.floats.find(input);
      float value = fallback;
      if (given != effect.floats.end()) value = given->second;
      else if (input == "time") value = Time::unscaledTime();
      program.Set(input.c_str(), value);
    }
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    source = destination;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

void GlRenderer::EnsureTarget(Target& target, int width, int height, bool withDepth, bool filtered) {
  if (target.framebuffer && target.width == width && target.height == height && (target.depth != 0) == withDepth) return;
  FreeTarget(target);
  target.width = width;
  target.height = height;
  glGenTextures(1, &target.colour);
  glBindTexture(GL_TEXTURE_2D, target.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(colourFormat_), width, height, 0, colourFormat_ == GL_RGBA8 ? GL_RGBA : GL_RGB,
               GL_UNSIGNED_BYTE, nullptr);
  // Effects read it pixel for pixel; nearest sampling costs a software rasteriser far less. The
  // smoothing reads between pixels.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  if (withDepth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE && reported_.insert("framebuffer").second)
    Log("Renderer: the offscreen framebuffer for post effects is incomplete (" + std::to_string(width) + " x " +
        std::to_string(height) + ")");
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::FreeTarget(Target& target) {
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  if (target.colour) glDeleteTextures(1, &target.colour);
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  target = Target{};
}

bool GlRenderer::SmoothsAfter() const {
  // Asked for; or chosen, where the driver offers no multisampling at all.
  return AntialiasSamples() == kAntialiasPostProcess || (AntialiasSamples() == kAntialiasAuto && !softwareRasteriser_ && maxSamples_ < 2);
}

void GlRenderer::SmoothInto(GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(emptyVertexArray_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, smoothed_.colour);
  fxaa_.Use();
  fxaa_.Set("uSource", 0);
  fxaa_.Set("uResolution", Vector2(static_cast<float>(width), static_cast<float>(height)));
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(0);
}

int GlRenderer::SamplesToUse() const {
  if (AntialiasSamples() == kAntialiasPostProcess) return 0;
  const int asked = AntialiasSamples() == kAntialiasAuto ? (softwareRasteriser_ ? 0 : 4) : AntialiasSamples();
  const int wanted = std::min(asked, static_cast<int>(maxSamples_));
  return wanted > 1 ? wanted : 0;
}

void GlRenderer::EnsureSampledTarget(int width, int height, int samples) {
  SampledTarget& t = sampled_;
  if (t.framebuffer && t.width == width && t.height == height && t.samples == samples) return;
  FreeSampledTarget();
  t.width = width;
  t.height = height;
  t.samples = samples;
  glGenFramebuffers(1, &t.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glGenRenderbuffers(1, &t.colour);
  glBindRenderbuffer(GL_RENDERBUFFER, t.colour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormat_, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    if (reported_.insert("sampled framebuffer").second)
      Log("Renderer: the " + std::to_string(samples) + "-sample framebuffer is incomplete; edges are drawn unsmoothed");
    FreeSampledTarget();
    maxSamples_ = 0;  // asked no more
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::FreeSampledTarget() {
  if (sampled_.depth) glDeleteRenderbuffers(1, &sampled_.depth);
  if (sampled_.colour) glDeleteRenderbuffers(1, &sampled_.colour);
  if (sampled_.framebuffer) glDeleteFramebuffers(1, &sampled_.framebuffer);
  sampled_ = SampledTarget{};
}

void GlRenderer::Resolve(GLuint from, GLuint to, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace rl::gl
