/*
 * Holds the shared render state and the cameras' and terrain's coordinate math. The quality
 * switches are function statics handed out by reference, so a write through one is seen by every
 * later reader. The camera conversions build on each other: screen points scale to viewport points
 * by the Screen size, and the way back to the world uses the field of view and the object's pose
 * instead of inverting the projection matrix. Cameras and the terrain are looked up in the current
 * World on each call.
 */
#include "platform/render/Rendering.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Services.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"

namespace rl {

// ---- surfaces and light ----

Vector3 Light::direction() const { return transform().forward(); }

// ---- render settings ----

const SkyMaterial* FindSky(const std::string& name) {
  // The night: the moon's light scattered is faint; the gradient is the night's own glow,
  // lifted to show through the display curve's toe. The snow: an overcast, its clouds soft.
  static const SkyMaterial skies[] = {
      {"day", {0.29f, 0.52f, 0.80f, 1}, {0.72f, 0.82f, 0.90f, 1}, {0.36f, 0.40f, 0.34f, 1}, false, {1.0f, 0.96f, 0.82f, 1},
       1.0f, 0.0f, 0.3f, 0.3f},
      {"night", {0.01f, 0.02f, 0.06f, 1}, {0.07f, 0.10f, 0.17f, 1}, {0.02f, 0.03f, 0.04f, 1}, true, {0.85f, 0.88f, 0.95f, 1},
       0.03f, 3.0f, 0.2f, 0.0f},
      {"snow", {0.55f, 0.62f, 0.70f, 1}, {0.86f, 0.88f, 0.90f, 1}, {0.80f, 0.82f, 0.85f, 1}, false, {1.0f, 0.98f, 0.94f, 1},
       0.3f, 1.1f, 1.0f, 0.8f},
  };
  for (const SkyMaterial& sky : skies)
    if (sky.name == name) return &sky;
  // The match is exact, so an unknown name gives null; a found pointer stays valid because the
  // table is static.
  return nullptr;
}

RenderSettingsState& RenderSettings() { return ServiceLocator::Get<RenderSettingsState>(); }

int& AntialiasSamples() {
  static int samples = kAntialiasAuto;
  return samples;
}

bool& WindowDraws() {
  static bool draws = false;
  return draws;
}

int& QualityTier() {
  static int tier = 2;
  return tier;
}

bool& QualityAutomatic() {
  static bool automatic = false;
  return automatic;
}

bool GroundLook::any() const {
  for (const GroundLayer& layer : layers)
    if (layer.albedo || layer.normal) return true;
  return false;
}

// ---- cameras ----

float Camera::aspect() const {
  // The floor of 1 keeps a screen of height 0 from dividing by zero.
  return static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
}

Matrix4x4 Camera::projectionMatrix() const {
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The camera looks along its object's +Z; OpenGL's eye space looks along -Z, hence the flip.
  const Matrix4x4 pose = glm::translate(Matrix4x4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  // The flip stands leftmost so it acts after the inverse pose: a point 5 units ahead is at z = 5
  // in the object's space and -5 in eye space.
  return glm::scale(Matrix4x4(1), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector4 eye = worldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = projectionMatrix() * eye;
  const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // The z is the distance ahead, negative behind the camera, where x and y still come out but
  // mirrored; callers must check its sign.
  return {(clip.x / w + 1) / 2, (clip.y / w + 1) / 2, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const float halfHeight = std::tan(glm::radians(fieldOfView) / 2);
  const Vector3 local{(viewport.x * 2 - 1) * halfHeight * aspect(), (viewport.y * 2 - 1) * halfHeight, 1};
  // Depth runs along the forward axis, not along the slanted ray: at 60° halfHeight is about
  // 0.577, so viewport (0.5, 1, 10) lands 10 ahead and 5.77 up.
  return transform().position() + transform().rotation() * (local * viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                               screen.y / static_cast<float>(Screen::height()), screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 onNearPlane = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Needs nearClipPlane above 0, or both points coincide and there is no direction to normalize.
  return {onNearPlane, glm::normalize(onNearPlane - transform().position())};
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = World::Current().FindObjectsOfType<Camera>();
  // Stable, so cameras of equal depth keep the order they were found in.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

Camera* Camera::main() {
  const std::vector<Camera*> cameras = allCameras();
  for (Camera* camera : cameras)
    if (camera->gameObject().tag == "MainCamera") return camera;
  return cameras.empty() ? nullptr : cameras.front();
}

// ---- terrain ----

float Terrain::SampleHeight(Vector3 world) const {
  const Vector3 corner = transform().position();
  // The field samples in local coordinates, so the corner comes off x and z first and its height
  // goes back on.
  return corner.y + field.Sample(world.x - corner.x, world.z - corner.z);
}

Terrain* Terrain::activeTerrain() { return World::Current().FindObjectOfType<Terrain>(); }

}  // namespace rl
