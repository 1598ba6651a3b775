#pragma once
// What scenes put on screen: mesh renderers, the sun light, cameras with their post effects,
// and the render settings (sky material, ambient light, fog). The window's renderer draws them;
// headless runs keep them as state only, so the logic around them is testable without pixels.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace rl {

// ---- surfaces ----

enum class MaterialKind {
  Lit,     // flat-shaded by the sun and the ambient light, fogged
  Unlit,   // its colour as it is (markers, the rifle's scope glass)
  Water,   // lit, see-through, with a gentle moving shimmer
};

// Draws a mesh at its object's world pose, in its object's layer.
class MeshRenderer : public Component {
 public:
  MeshRef mesh;
  Color color{1, 1, 1, 1};  // multiplies the vertex colours
  MaterialKind material = MaterialKind::Lit;
};

// The sun: a directional light shining along its object's forward axis. Switching its object
// (or the component) off takes the sunlight away; the ambient light remains.
class Light : public Component {
 public:
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1;
  Vector3 direction() const;  // where the light travels, in the world
};

// ---- render settings ----

// A sky drawn as a gradient dome, with a sun or a moon.
struct SkyMaterial {
  std::string name;
  Color zenith, horizon, ground;
  bool moon = false;      // a moon and stars instead of the sun
  Color sunColor{1, 0.95f, 0.8f, 1};
};
const SkyMaterial* FindSky(const std::string& name);  // "day", "night", "snow"; nullptr otherwise

struct RenderSettingsState {
  std::string skybox = "day";         // the sky material's name
  Color ambientLight{0.42f, 0.45f, 0.48f, 1};
  bool fog = false;
  Color fogColor{0.62f, 0.68f, 0.72f, 1};
  float fogDensity = 0.01f;           // exponential-squared fog
};
// The running engine's settings; a scene load starts them from the defaults above.
RenderSettingsState& RenderSettings();
// How smooth the window draws the edges of the 3D view: samples per pixel of its multisampled
// drawing, 0 (or 1) for none, 2 or 4; kAntialiasAuto (the default) lets the renderer choose:
// 4 on a GPU (a phone's resolves them on the chip), none on a software rasteriser, where 4
// samples make a hunt's frame two and a half times as long. A choice of quality, not of a
// scene: a scene load keeps it. The renderer takes at most what the driver offers.
constexpr int kAntialiasAuto = -1;
int& AntialiasSamples();

// ---- cameras ----

enum class CameraClear { Skybox, SolidColor, DepthOnly };

// A full-screen effect applied to what its camera drew, with a shader found by name.
struct PostEffect {
  std::string shader;                   // "Image Effects/Night Vision"
  std::map<std::string, float> floats;  // the shader's inputs ("lum", "noiseFactor", "time")
  bool enabled = true;
  const void* owner = nullptr;          // the component that keeps this effect, if any
};

struct Ray {
  Vector3 origin, direction;  // direction has unit length
};

class Camera : public Component {
 public:
  // Scene values
  float fieldOfView = 60;     // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;            // cameras draw in increasing depth; later ones over earlier ones
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  std::uint32_t cullingMask = 0xFFFFFFFFu;  // the layers it draws
  std::vector<PostEffect> effects;

  bool Renders(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
  float aspect() const;                    // the screen's width over height
  Matrix4x4 projectionMatrix() const;      // OpenGL clip space
  Matrix4x4 worldToCameraMatrix() const;   // looks along the object's +Z, Y up

  // Conversions. Screen points are pixels from the bottom-left corner; their z is the distance
  // in front of the camera along its forward axis. Viewport points run from 0 to 1.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector2 screen) const;

  // The enabled cameras of the scene in drawing order, and the main one: the first enabled
  // camera on an object tagged "MainCamera", else the first enabled camera.
  static std::vector<Camera*> allCameras();
  static Camera* main();
};

// ---- terrain ----

// A square height field over the XZ plane, sampled between its grid points.
struct HeightField {
  int resolution = 0;            // grid points along each side
  float size = 0;                // world units along each side
  std::vector<float> heights;    // resolution × resolution, row by row along +Z, world units
  float Sample(float x, float z) const;  // local coordinates from 0 to size; clamped at the edges
  Vector3 Normal(float x, float z) const;
};

// Terrain on its object's position (the field's corner). Animals ask it for the ground height
// under them every frame.
class Terrain : public Component {
 public:
  HeightField field;
  float SampleHeight(Vector3 world) const;   // the ground's world height under a world point
  float SampleHeight(float x, float z) const { return SampleHeight(Vector3(x, 0, z)); }
  static Terrain* activeTerrain();           // the first active terrain of the scene
};

}  // namespace rl
