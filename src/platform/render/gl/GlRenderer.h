#pragma once
// The window's 3D view: draws the scene's cameras with OpenGL 3.3 core, before the GUI.
//
// For each enabled camera in depth order: clear by its clear mode (sky dome, solid colour or
// depth only), draw the mesh renderers of the layers it sees (opaque ones front to back,
// instanced by mesh; then the sky; then water and see-through ones back to front), and, when
// it has post effects, draw it offscreen first and run each effect as a full-screen pass.
// Cameras that see the default layer draw the impact bursts last, as soft camera-facing dots.
// Renderers outside the camera's view are skipped by their bounds, and big meshes (the
// terrain) chunk by chunk. When a scene opens, the meshes and offscreen pictures of the one
// before leave the GPU with its first frame.
//
// With edge smoothing on (AntialiasSamples), the cameras draw into one multisampled picture
// instead of the back buffer: a post-effect camera's drawing is resolved from it into the
// effects' texture, the last effect writes back into it, and the whole picture is resolved into
// the back buffer at the end. The GUI then draws on the back buffer as before, unsampled.

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/render/Rendering.h"
#include "platform/render/gl/GlGrass.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlSky.h"

namespace rl::gl {

// What the last Render call did, for measuring.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;             // mesh batches, sky parts and post-effect passes
  std::size_t instances = 0;     // mesh renderers drawn, summed over cameras
  std::size_t culled = 0;        // skipped as outside a camera's view
  std::size_t meshesOnGpu = 0;
};

class GlRenderer {
 public:
  // Building: needs the window's OpenGL context current and the engine's screen size set. A
  // shader that fails to build is logged and the renderer draws nothing (Render returns false),
  // leaving the GUI's backdrop. Where the driver also compiles GLSL ES 3.00, a shader that would
  // fail on phones is logged. Every program, the post effects' too, is built and drawn once in
  // each state it is used in, so that no scene's first frame waits for the driver's compiler.
  explicit GlRenderer(World& world);  // draws this world's objects
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Drawing
  // Draws every enabled camera into the default framebuffer of that size; false when there
  // is no camera (the menus), so the caller can paint a backdrop instead.
  bool Render(int drawableWidth, int drawableHeight);

  // Reads
  bool ready() const { return ready_; }                   // every shader built
  const RenderStats& lastFrame() const { return stats_; }

  // Checks
  // Builds every shader as GLSL ES 3.00 in the current context (Mesa accepts the phone
  // dialect in a desktop context); false with the first compiler message.
  static bool CheckEsDialect(std::string* error);

 private:
  // One mesh renderer of this frame, posed in the world.
  struct Item {
    const GpuMesh* mesh;       // the nearest level
    const std::vector<MeshLod>* lods;  // the lower levels, or nullptr
    bool castsShadow;
    Matrix4x4 model;
    Color color;
    MaterialKind material;
    int layer;
    bool mirrored;             // the model matrix flips the winding
    Vector3 centre, extent;    // world bounding box
  };
  // Consecutive instances of one mesh drawn with one call.
  struct Batch {
    const GpuMesh* mesh;
    MaterialKind material;
    int faces;                 // 0: front faces wind counter-clockwise on screen, 1: clockwise, 2: both sides
    GLsizei firstIndex, indexCount;  // the whole mesh, or visible chunks of it
    std::size_t first, count;  // into the instance buffer
    float distance;            // nearest instance, from the camera
  };
  // A visible mesh renderer (chunk -1) or a visible chunk of one, in drawing order.
  struct Drawn {
    int pass;                  // 0: opaque, 1: see-through
    const GpuMesh* mesh;       // the level of detail drawn
    const GpuMesh* groupMesh;  // opaque whole meshes group by mesh; others stay apart (nullptr)
    int material, faces;
    float order;               // see-through: far to near
    std::size_t item;
    int chunk;
    float distance;
    bool operator<(const Drawn& o) const {
      return std::tie(pass, groupMesh, material, faces, order, item, chunk) <
             std::tie(o.pass, o.groupMesh, o.material, o.faces, o.order, o.item, o.chunk);
    }
  };
  // An offscreen colour texture (and depth, for a camera's own drawing).
  struct Target {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  };
  // The cameras' multisampled picture: colour and depth renderbuffers.
  struct SampledTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
  };
  struct PassInputs;

  void WarmUp(int width, int height);  // every program drawn once in every state it is drawn in
  void GatherItems();
  void DrawCamera(const Camera& camera, int width, int height, GLuint framebuffer);
  void BuildBatches(const Camera& camera, const Matrix4x4& viewProjection, bool viewMirrored);
  // The level of `item` a camera of this zoom (tan 30° over tan of half its view) draws at `distance`.
  const GpuMesh* LevelFor(const Item& item, float distance, float zoom);
  // The sun's shadow map for this camera's view, drawn now; false when there is none to draw.
  bool DrawShadowMap(const Camera& camera, PassInputs& pass);
  void EnsureShadowMap(int size);  // a depth texture of size × size and its framebuffer
  void UpdateGroundTextures();  // the ground's layer arrays, made again when the scene's layers change
  void BindSurfaceTextures();   // the shadow map and the ground's arrays on their units
  void DrawBatches(const std::vector<Batch>& batches, const PassInputs& pass);
  void DrawParticles(const Camera& camera, const PassInputs& pass);
  void DrawContactShadows(const Camera& camera, const PassInputs& pass);  // the low tier's patches under animals
  void DrawParticleData(const PassInputs& pass);  // the corners in particleData_
  // The last effect draws into `finalTarget` (the back buffer or the multisampled picture).
  void RunPostEffects(const std::vector<const PostEffect*>& effects, int width, int height, GLuint finalTarget);
  std::vector<const PostEffect*> KnownEffects(const Camera& camera);
  const ShaderProgram* PostProgram(const std::string& name);
  void EnsureTarget(Target& target, int width, int height, bool withDepth, bool filtered = false);
  bool SmoothsAfter() const;  // the finished picture is smoothed by the post-process (no multisampling)
  void SmoothInto(GLuint framebuffer, int width, int height);  // smoothed_ through the post-process
  static void FreeTarget(Target& target);
  int SamplesToUse() const;  // AntialiasSamples within what the driver offers; 0 for none
  void EnsureSampledTarget(int width, int height, int samples);
  void FreeSampledTarget();
  static void Resolve(GLuint from, GLuint to, int width, int height);

  World& world_;
  bool ready_ = false;
  ShaderProgram surface_, water_, particles_;
  GlSky sky_;
  // Each tier's own programs (a software rasteriser pays for both sides of a branch).
  ShaderProgram pixelLit_, pixelLitHigh_, terrainLow_, terrain_, terrainHigh_, shadow_;
  // The sun's shadow map (a depth texture compared as it is sampled) and its framebuffer.
  GLuint shadowMap_ = 0, shadowFramebuffer_ = 0, shadowInstanceBuffer_ = 0;
  GLsizeiptr shadowInstanceCapacity_ = 0;
  int shadowSize_ = 0;
  std::vector<float> shadowInstanceData_;
  // The ground's six layers as two texture arrays, and the pictures they were made from.
  GLuint groundAlbedo_ = 0, groundNormal_ = 0;
  std::vector<const void*> groundMadeFrom_;
  bool groundTextured_ = false;  // the scene gave the ground its layers
  int tierDrawn_ = 2;            // QualityTier() for this frame, 1 … 3
  float anisotropy_ = 1;         // the driver's most for anisotropic filtering, 1 without it
  std::vector<std::pair<std::string, ShaderProgram>> postPrograms_;  // built on first use
  MeshCache meshes_;
  GlGrass grass_;  // the tufts on the ground, after the opaque surfaces
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceCapacity_ = 0;  // bytes
  GLuint emptyVertexArray_ = 0;  // full-screen passes make their corners from gl_VertexID
  GLuint particleArray_ = 0, particleBuffer_ = 0;
  GLsizeiptr particleCapacity_ = 0;  // bytes
  Target scene_, between_;       // a post-effect camera's drawing, and the pass between two effects
  Target smoothed_;              // the cameras' picture before the post-process smooths it
  ShaderProgram fxaa_;
  SampledTarget sampled_;
  GLint maxSamples_ = 0;         // the driver's limit for a multisampled renderbuffer
  bool softwareRasteriser_ = false;  // no GPU: automatic smoothing stays off
  GLenum colourFormat_ = GL_RGBA8;  // the offscreen pictures', that of the back buffer

  std::vector<Item> items_;
  std::vector<Drawn> drawn_;
  std::vector<float> instanceData_;
  std::vector<float> particleData_;
  std::vector<std::pair<float, std::size_t>> particleOrder_;  // distance, particle: far to near
  std::vector<Batch> opaque_, transparent_;
  std::set<std::string> reported_;  // messages already logged once
  RenderStats stats_;
  long frames_ = 0;
  ActiveScene sceneDrawn_;         // the scene of the last frame, to notice an opening
};

}  // namespace rl::gl
