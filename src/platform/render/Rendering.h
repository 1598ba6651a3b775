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
#include "platform/render/Image.h"

namespace rl {

// ---- surfaces ----

enum class MaterialKind {
  Lit,      // shaded by the sun and the ambient light, fogged; casts and takes shadows
  Unlit,    // its colour as it is (markers, the rifle's scope glass)
  Water,    // lit, see-through, with a gentle moving shimmer
  Terrain,  // the ground: the scene's GroundLook layers splatted by height and slope
  Foliage,  // lit like Lit, swaying in the wind by the vertex colour's alpha (0 rooted, 1 free);
            // the alpha is not a see-through
  Glossy,   // lit like Lit with a sharp highlight of the sun (blued steel, polymer, wet stone)
};

// A lower level of detail of a renderer's mesh: drawn instead of the mesh (and of the levels
// before it) once the renderer's bounds are farther than `distance` from a camera of 60°
// view; a narrower view (the scope) sees it as that much nearer, so a zoomed animal or tree
// keeps its near mesh. The last level of a tree is usually its far impostor.
struct MeshLod {
  MeshRef mesh;
  float distance = 0;  // world units, rising from level to level
};

// Draws a mesh at its object's world pose, in its object's layer.
class MeshRenderer : public Component {
 public:
  MeshRef mesh;
  Color color{1, 1, 1, 1};  // multiplies the vertex colours
  MaterialKind material = MaterialKind::Lit;
  std::vector<MeshLod> lods;  // empty: `mesh` at every distance
  bool castsShadow = true;    // Lit, Foliage, Glossy and Terrain surfaces only
};

// A soft dark patch on the ground under its object, for the low tier, which draws no shadow map:
// it keeps an animal standing on the ground instead of floating over it. Drawn only while the
// object is within `radius` × 3 of the ground.
class ContactShadow : public Component {
 public:
  float radius = 1;         // world units
  float darkness = 0.5f;    // 0 … 1 at the middle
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

// A sky: the light of the sun (or moon) scattered by the air, worked out for where the light
// stands, over an authored zenith-horizon gradient (the night's faint glow, an overcast's grey),
// with a cloud layer, and at night the stars and the galaxy's band.
struct SkyMaterial {
  std::string name;
  Color zenith, horizon, ground;  // the gradient's colours, and the ground's below the horizon
  bool moon = false;      // a moon and stars instead of the sun
  Color sunColor{1, 0.95f, 0.8f, 1};  // the moon's disc (the sun's follows the air it shines through)
  float scattered = 1;    // how bright the air's scattered light is, 1 for a clear day
  float gradient = 0;     // how much of the gradient shows under it (overcast and night skies)
  float haze = 0.3f;      // 0 clear mountain air … 1 a milky haze, wider glow around the sun
  float clouds = 0.3f;    // share of the sky under cloud
};
const SkyMaterial* FindSky(const std::string& name);  // "day", "night", "snow"; nullptr otherwise

// One material of the ground, sampled in world space: its colour and normal maps repeat every
// `tile` world units, blended with a coarser read of the same picture so no repeat shows.
struct GroundLayer {
  ImageRef albedo, normal;  // either may be missing: a flat colour and a flat normal then
  Color tint{1, 1, 1, 1};     // multiplies the albedo (or is the colour, with none)
  float tile = 6;
};

// How a Terrain surface is splatted: six layers, and where each shows. Grass is the base,
// darker above a line; dry grass and dirt in patches (the terrain mesh's vertex colours carry
// the patch noises and a slow shade: BuildSmoothTerrainMesh); dirt and rock above their lines
// and rock on steep slopes; snow above a line (or everywhere, with snowLine below the ground);
// sand on the shores below sandLine.
struct GroundLook {
  enum Layer { Grass, DryGrass, Dirt, Rock, Snow, Sand, kLayers };
  GroundLayer layers[kLayers];
  float dryGrass = 0.35f;     // share of the ground under dry grass, 0 … 1
  float dirt = 0.12f;         // share under dirt
  float rockSlope = 35;       // degrees where rock has taken over
  float rockLine = 1e9f;      // world height above which bare rock lies on any slope
  float dirtLine = 1e9f;      // world height above which dirt lies
  float darkGrassLine = 1e9f; // world height above which the grass darkens by darkGrass
  Color darkGrass{1, 1, 1, 1};  // multiplies the grass layer's tint up there
  float snowLine = 1e9f;      // world height where snow starts
  float sandLine = -1e9f;     // world height below which the shore is sand
  bool any() const;           // a texture in any layer
};

// Grass and flowers drawn as tufts around the camera and around the point it looks at (the
// window only): the tuft models to pick from, each with how often it is picked, and where the
// grass may not stand beyond the ground look's rock, snow and sand. No kinds: no grass.
struct GrassKind {
  MeshRef mesh;
  MeshRef far;              // a sparser tuft for the distance (the model's next level); may be missing
  float farDistance = 14;   // world units, at a 60° view, from where `far` is drawn
  float weight = 1;
};
struct GrassLook {
  std::vector<GrassKind> kinds;
  float density = 1;             // multiplies the quality tier's tufts a cell, 0 … 2
  float scale = 1;               // multiplies every tuft's size
  Color tint{1, 1, 1, 1};        // multiplies the tufts' colours
  float waterLevel = -1e9f;      // no tuft stands below this world height (the lake's surface)
  bool onSnow = false;           // stalks that stand up out of the snow (else none on snow)
  std::uint32_t seed = 0;
};

struct RenderSettingsState {
  std::string skybox = "day";         // the sky material's name
  Color ambientLight{0.42f, 0.45f, 0.48f, 1};
  bool fog = false;
  Color fogColor{0.62f, 0.68f, 0.72f, 1};
  float fogDensity = 0.01f;           // exponential-squared fog
  float hazeDensity = 0.0005f;        // the haze between the eye and the surfaces, per world unit at the eye's
                                      // height (fogColor, dimmed by the ambient); none while the fog is on
  GroundLook ground;                  // the Terrain material's layers (empty: the vertex colours)
  Vector3 wind{1.0f, 0, 0.3f};        // world units a second the grass and leaves lean with
  float clouds = -1;                  // share of the day sky under cloud; below 0 the sky's own
  float haze = -1;                    // the day sky's haze, 0 … 1 (its glow round the sun); below 0 the sky's own
  bool snowfall = false;              // snow flakes drift around the cameras that draw the sky
  GrassLook grass;                    // the tufts on the ground (empty: none)
};
// The running engine's settings; a scene load starts them from the defaults above.
RenderSettingsState& RenderSettings();
// How smooth the window draws the edges of the 3D view: samples per pixel of its multisampled
// drawing, 0 (or 1) for none, 2 or 4; kAntialiasAuto (the default) lets the renderer choose:
// 4 on a GPU (a phone's resolves them on the chip), none on a software rasteriser, where 4
// samples make a hunt's frame two and a half times as long. A choice of quality, not of a
// scene: a scene load keeps it. The renderer takes at most what the driver offers.
// kAntialiasPostProcess smooths the finished picture instead, by its edges' brightness (what the
// renderer does where the driver offers no multisampling).
constexpr int kAntialiasAuto = -1, kAntialiasPostProcess = -2;
int& AntialiasSamples();

// Whether a window's renderer draws this run. Only then does the game make and load the art it
// draws (textures, trees, rifles); a headless run keeps the cheap primitives and their colliders.
bool& WindowDraws();

// How much the renderer draws: 1 low (lit per vertex, a contact shadow under animals), 2 medium
// (lit per pixel, the sun's shadow map), 3 high (normal maps, softer shadows, denser grass).
// The window sets it from the stored choice or, while QualityAutomatic(), from its first
// frames' times (QualityChooser).
int& QualityTier();
bool& QualityAutomatic();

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
