#include "platform/render/gl/GlGrass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/input/Screen.h"

namespace rl::gl {
namespace {

// ---- the program ----

// Everything per vertex (a software rasteriser pays for every instruction on every pixel, and
// a blade is a few pixels wide): the tuft turned and sized, bent by the wind, lit and fogged.
constexpr std::string_view kGrassVertexMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;   // alpha: how freely the vertex sways (0 roots, 1 tips)
layout(location = 3) in vec4 aPlace;   // the roots' world position, and the turn about +Y (radians)
layout(location = 4) in vec2 aLook;    // size, brightness

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunLight;   // linear
uniform vec3 uAmbient;    // linear
uniform vec3 uFogColor;   // linear
uniform float uFogDensity;
uniform vec3 uTint;
uniform vec2 uWind;   // world units a second, along X and Z
uniform float uTime;

out vec3 vColor;

void main() {
  float c = cos(aPlace.w);
  float s = sin(aPlace.w);
  vec3 p = aPosition * aLook.x;
  vec3 local = vec3(c * p.x + s * p.z, p.y, -s * p.x + c * p.z);
  vec3 normal = vec3(c * aNormal.x + s * aNormal.z, aNormal.y, -s * aNormal.x + c * aNormal.z);
  vec3 world = aPlace.xyz + local;

  // The wind leans the tips downwind; gusts roll over the ground along it (two slow waves
  // over world position), and each tuft flutters a little across it on its own beat.
  float speed = length(uWind);
  vec2 along = speed > 0.001 ? uWind / speed : vec2(1.0, 0.0);
  float gust = 0.55 + 0.45 * sin(dot(aPlace.xz, along) * 0.23 - uTime * 1.9) *
                          (0.6 + 0.4 * sin(dot(aPlace.xz, vec2(0.13, -0.09)) + uTime * 0.6));
  float flutter = sin(uTime * 3.3 + aPlace.w * 7.0 + aPlace.x * 0.7);
  float weight = aColor.a * aColor.a * aLook.x;
  vec2 bend = (uWind * (0.10 * gust) + vec2(-along.y, along.x) * (0.025 * flutter * speed)) * weight;
  world.xz += bend;
  world.y -= 0.5 * dot(bend, bend) / max(local.y, 0.05);  // a bent blade keeps about its length

  // Blades are thin and let light through: lit mostly as the ground under them is, with a
  // little of their own facing, so neither side turns black.
  vec3 lightNormal = normalize(normal * 0.4 + vec3(0.0, 1.0, 0.0));
  float lambert = max(dot(lightNormal, uToSun), 0.0);
  vec3 light = uAmbient * (0.7 + 0.3 * aColor.a) + uSunLight * lambert;
  vec3 lit = ToLinear(clamp(aColor.rgb * uTint * aLook.y, 0.0, 1.0)) * light;
  float thickness = uFogDensity * length(world - uCameraPosition);
  vColor = ToDisplay(mix(uFogColor, lit, exp(-thickness * thickness)));
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr std::string_view kGrassFragment = R"(
in vec3 vColor;

layout(location = 0) out vec4 fragColor;

void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

constexpr GLuint kPlaceAttribute = 3, kLookAttribute = 4;
constexpr std::size_t kFloatsPerTuft = 6;  // place (4), look (2)
constexpr GLsizei kTuftStride = kFloatsPerTuft * sizeof(float);
constexpr std::size_t kMostTufts = 12000;  // a frame's, across both patches
constexpr float kCellSize = 2;

// The six planes of a view-projection matrix, each as (normal, offset): inside where
// dot(normal, p) + offset >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
  const Matrix4x4 t = glm::transpose(m);
  return {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
}

bool SphereInside(const std::array<Vector4, 6>& planes, Vector3 centre, float radius) {
  for (const Vector4& p : planes)
    if (glm::dot(Vector3(p), centre) + p.w < -radius * glm::length(Vector3(p))) return false;
  return true;
}

// sRGB to linear light, as the surfaces' lights are given; a light brighter than white keeps
// its strength and converts its hue.
float LinearOf(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
Vector3 Linear(Vector3 c) {
  const float strength = std::max({1.0f, c.x, c.y, c.z});
  c /= strength;
  return Vector3(LinearOf(c.x), LinearOf(c.y), LinearOf(c.z)) * strength;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) { return (h ^ v) * 0x100000001B3ull + (h >> 29); }
std::uint64_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

ShaderPair GrassShader() {
  static const std::string vertex = std::string(ColourFunctions()) + std::string(kGrassVertexMain);
  return {"grass", vertex, kGrassFragment};
}

// ---- building ----

GlGrass::GlGrass() { glGenBuffers(1, &instanceBuffer_); }

GlGrass::~GlGrass() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool GlGrass::Build(std::string* error) {
  const ShaderPair pair = GrassShader();
  return program_.Build(pair.label, pair.vertex, pair.fragment, kShaderDialect, error);
}

// ---- drawing ----

const std::vector<GrassTuft>& GlGrass::CellTufts(const GrassGround& ground, const GrassLayout& layout, GrassCell cell) {
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.x)) << 32) |
                            static_cast<std::uint32_t>(cell.z);
  auto found = cells_.find(key);
  if (found != cells_.end()) return found->second;
  std::vector<GrassTuft>& tufts = cells_[key];
  TuftsOfCell(ground, layout, cell, tufts);
  return tufts;
}

void GlGrass::SetLight(const GrassLight& light, Vector3 tint, Vector2 wind) {
  program_.Use();
  program_.Set("uViewProjection", light.viewProjection);
  program_.Set("uCameraPosition", light.cameraPosition);
  program_.Set("uToSun", light.toSun);
  program_.Set("uSunLight", Linear(light.sunLight));
  program_.Set("uAmbient", Linear(light.ambient));
  program_.Set("uFogColor", Linear(light.fogColor));
  program_.Set("uFogDensity", light.fogDensity);
  program_.Set("uTint", tint);
  program_.Set("uWind", wind);
  program_.Set("uTime", light.time);
  glEnable(GL_CULL_FACE);  // every blade has both its sides as triangles of their own
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
}

void GlGrass::DrawGroup(const GpuMesh& mesh, std::size_t firstInstance, std::size_t count) {
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const std::size_t base = firstInstance * kTuftStride;
  glEnableVertexAttribArray(kPlaceAttribute);
  glVertexAttribPointer(kPlaceAttribute, 4, GL_FLOAT, GL_FALSE, kTuftStride, reinterpret_cast<const void*>(base));
  glVertexAttribDivisor(kPlaceAttribute, 1);
  glEnableVertexAttribArray(kLookAttribute);
  glVertexAttribPointer(kLookAttribute, 2, GL_FLOAT, GL_FALSE, kTuftStride,
                        reinterpret_cast<const void*>(base + 4 * sizeof(float)));
  glVertexAttribDivisor(kLookAttribute, 1);
  // The surfaces' other instance columns may be left on in a shared mesh's array; this
  // program reads none of them (the surface pass turns them on again per batch).
  for (GLuint unused = 5; unused <= 7; ++unused) glDisableVertexAttribArray(unused);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

int GlGrass::Draw(const Camera& camera, const GrassLight& light, MeshCache& meshes) {
  drawn_ = 0;
  const RenderSettingsState& settings = RenderSettings();
  const GrassLook& look = settings.grass;
  const Terrain* terrain = Terrain::activeTerrain();
  if (look.kinds.empty() || !terrain || !program_.valid()) return 0;
  const GrassBudget budget = GrassBudgetOf(QualityTier());
  const GrassGround ground = GrassGroundOf(*terrain, settings);

  GrassLayout layout;
  layout.cellSize = kCellSize;
  layout.perCell = static_cast<int>(std::lround(static_cast<float>(budget.perCell) * std::clamp(look.density, 0.0f, 2.0f)));
  layout.scale = look.scale;
  layout.seed = look.seed;
  for (const GrassKind& kind : look.kinds) layout.weights.push_back(kind.weight);
  if (layout.perCell <= 0) return 0;

  // The cells' tufts are kept while the ground and the layout stay as they are.
  std::uint64_t signature = Mix(Mix(Bits(layout.cellSize), static_cast<std::uint64_t>(layout.perCell)), layout.seed);
  for (float w : layout.weights) signature = Mix(signature, Bits(w));
  for (float v : {layout.scale, ground.corner.x, ground.corner.y, ground.corner.z, ground.rockSlope, ground.rockLine, ground.snowLine,
                  ground.sandLine, ground.waterLevel, ground.onSnow ? 1.0f : 0.0f})
    signature = Mix(signature, Bits(v));
  signature = Mix(signature, terrain->field.heights.size());
  if (!terrain->field.heights.empty())
    signature = Mix(Mix(signature, Bits(terrain->field.heights.front())), Bits(terrain->field.heights[terrain->field.heights.size() / 2]));
  if (cellsGround_ != terrain->field.heights.data() || cellsLayout_ != signature || cells_.size() > 6000) {
    cells_.clear();
    cellsGround_ = terrain->field.heights.data();
    cellsLayout_ = signature;
  }

  // The patches: around the camera; around the point the middle of the view meets the ground
  // (through the scope, the ground around the animal's feet a few hundred units off); and
  // over the ground the view sees between the bottom of the view and that point, as far as
  // the tier's area allows. Tufts that would stand only a few pixels tall are not drawn.
  const Vector3 eye = camera.transform().position();
  const float halfView = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 170.0f)) * 0.5f);
  const float zoom = halfView / std::tan(glm::radians(30.0f));  // under 1 through the scope
  const bool zoomed = camera.fieldOfView < 30;
  const float screenHeight = static_cast<float>(std::max(1, Screen::height()));
  const float screenWidth = static_cast<float>(std::max(1, Screen::width()));
  const float fewestPixels = zoomed ? 3.0f : 6.0f;
  const float farthest = std::min(450.0f, 0.4f * look.scale * screenHeight / (fewestPixels * 2 * halfView));
  const Ray bottom = camera.ScreenPointToRay({screenWidth * 0.5f, 0});
  const std::optional<Vector3> nearHit = RayHitsGround(ground, bottom, farthest, 1.5f);
  std::vector<GrassPatch> patches;
  // The camera's own patch, unless the whole view looks past it.
  if (budget.cameraRadius > 0 && (!nearHit || glm::length(*nearHit - eye) < budget.cameraRadius))
    patches.push_back({{eye.x, eye.z}, budget.cameraRadius});
  if (budget.aimRadius > 0 && (zoomed || budget.viewArea > 0)) {
    const float widthPerDistance = 1.15f * halfView * camera.aspect();
    auto radiusAt = [&](float distance) { return std::clamp(distance * widthPerDistance, 2.0f, budget.aimRadius); };
    // The middle of the view, and a little below it, where an animal in the crosshair stands
    // when the middle itself passes over its back to the hill behind.
    std::optional<Vector3> aim;
    for (const float height : {0.5f, 0.42f}) {
      const std::optional<Vector3> hit =
          RayHitsGround(ground, camera.ScreenPointToRay({screenWidth * 0.5f, screenHeight * height}), farthest, 1.5f);
      if (!hit) continue;
      const float distance = glm::length(Vector2(hit->x - eye.x, hit->z - eye.z));
      const float radius = radiusAt(distance);
      if (aim && glm::length(Vector2(hit->x - aim->x, hit->z - aim->z)) < 0.5f * radius) continue;
      if (distance + radius > 0.65f * budget.cameraRadius) patches.push_back({{hit->x, hit->z}, radius});
      aim = hit;  // the nearer one, from where the ground toward the bottom of the view is covered
    }
    if (aim) {
      const Vector2 aimAt(aim->x, aim->z), eyeAt(eye.x, eye.z);
      const float aimDistance = glm::length(aimAt - eyeAt);
      // Back from the aim point toward the bottom of the view, while the area lasts.
      const Vector2 nearAt = nearHit ? Vector2(nearHit->x, nearHit->z) : eyeAt;
      float area = 0;
      for (float along = aimDistance - 0.7f * radiusAt(aimDistance); along > 0 && patches.size() < 24;) {
        const Vector2 at = eyeAt + (aimAt - eyeAt) * (along / std::max(aimDistance, 1e-3f));
        if (glm::dot(at - nearAt, aimAt - nearAt) < 0) break;  // nearer than the view shows
        const float radius = radiusAt(along);
        if (along + radius <= 0.65f * budget.cameraRadius) break;  // the camera's patch has it
        area += 3.1415927f * radius * radius;
        if (area > budget.viewArea) break;
        patches.push_back({at, radius});
        along -= 0.7f * radius;
      }
    }
  }
  if (patches.empty()) return 0;

  // The visible tufts, by kind and level, within the frame's budget.
  groups_.clear();
  std::vector<std::pair<const GpuMesh*, const GpuMesh*>> kindMeshes;  // near, far
  for (const GrassKind& kind : look.kinds) {
    const GpuMesh* near = kind.mesh ? meshes.Get(kind.mesh) : nullptr;
    const GpuMesh* far = kind.far ? meshes.Get(kind.far) : nullptr;
    kindMeshes.push_back({near, far ? far : near});
  }
  std::vector<std::size_t> groupOf(2 * look.kinds.size(), SIZE_MAX);
  const std::array<Vector4, 6> planes = FrustumPlanes(light.viewProjection);
  std::size_t total = 0;
  for (const GrassCell& cell : GrassCellsAround(patches, layout.cellSize)) {
    // A whole cell out of view is skipped before its tufts are looked at.
    const Vector3 middle((static_cast<float>(cell.x) + 0.5f) * layout.cellSize, eye.y,
                         (static_cast<float>(cell.z) + 0.5f) * layout.cellSize);
    const std::vector<GrassTuft>& tufts = CellTufts(ground, layout, cell);
    if (tufts.empty()) continue;
    const Vector3 cellCentre(middle.x, tufts.front().position.y, middle.z);
    if (!SphereInside(planes, cellCentre, layout.cellSize + 2.0f)) continue;
    for (const GrassTuft& tuft : tufts) {
      if (total >= kMostTufts) break;
      const float fade = GrassFade(patches, tuft.position);
      if (fade < 0.03f) continue;
      const float size = tuft.scale * fade;
      if (!SphereInside(planes, tuft.position + Vector3(0, 0.25f * size, 0), 0.6f * size)) continue;
      const std::size_t k = static_cast<std::size_t>(tuft.kind);
      if (k >= kindMeshes.size() || !kindMeshes[k].first) continue;
      const float seen = glm::length(tuft.position - eye) * zoom;
      const bool useFar = seen > look.kinds[k].farDistance;
      const GpuMesh* mesh = useFar ? kindMeshes[k].second : kindMeshes[k].first;
      std::size_t& group = groupOf[2 * k + (useFar ? 1 : 0)];
      if (group == SIZE_MAX) {
        group = groups_.size();
        groups_.push_back({mesh, {}});
      }
      groups_[group].instances.insert(groups_[group].instances.end(),
                                      {tuft.position.x, tuft.position.y, tuft.position.z, tuft.turn, size, tuft.shade});
      ++total;
    }
  }
  if (total == 0) return 0;

  upload_.clear();
  for (const Group& group : groups_) upload_.insert(upload_.end(), group.instances.begin(), group.instances.end());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(upload_.size() * sizeof(float));
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max<GLsizeiptr>(bytes, 2 * instanceCapacity_);
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);  // orphaned, not waited on
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, upload_.data());

  SetLight(light, Vector3(look.tint.r, look.tint.g, look.tint.b), Vector2(settings.wind.x, settings.wind.z));
  int calls = 0;
  std::size_t first = 0;
  for (const Group& group : groups_) {
    const std::size_t count = group.instances.size() / kFloatsPerTuft;
    DrawGroup(*group.mesh, first, count);
    first += count;
    ++calls;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  drawn_ = total;
  return calls;
}

void GlGrass::WarmUp(const GpuMesh& mesh, const GrassLight& light) {
  if (!program_.valid()) return;
  const float one[kFloatsPerTuft] = {0, 0, 0, 0, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  instanceCapacity_ = std::max<GLsizeiptr>(instanceCapacity_, sizeof one);
  glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof one, one);
  SetLight(light, Vector3(1), Vector2(1, 0));
  DrawGroup(mesh, 0, 1);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace rl::gl
