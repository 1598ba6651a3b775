#pragma once
// The grass pass: the render settings' tuft models drawn instanced around the camera and around
// the point on the ground the camera looks at (through the scope that is the animal's ground a
// few hundred units off), placed by GrassField (the same tufts in a cell every frame), shrinking
// into the ground at the patches' rims, swaying in the wind with gusts that roll over the
// ground, lit by the sun and the sky's ambient in linear light and fogged like the surfaces.
// How much grass is drawn follows rl::QualityTier(). The renderer calls it after the opaque
// surfaces, for every camera that sees the default layer.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GrassField.h"
#include "platform/render/Rendering.h"
#include "platform/render/gl/GlMeshCache.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlShaderSources.h"

namespace rl::gl {

// The light and air of the camera being drawn, as the surfaces get them.
struct GrassLight {  // colours in sRGB, as the scene gives them
  Matrix4x4 viewProjection;
  Vector3 cameraPosition;
  Vector3 toSun;
  Vector3 sunLight;  // colour × intensity, or black
  Vector3 ambient;
  Vector3 fogColor;
  float fogDensity;  // 0 with fog off
  float time;        // seconds, for the sway
};

ShaderPair GrassShader();

class GlGrass {
 public:
  GlGrass();
  ~GlGrass();
  GlGrass(const GlGrass&) = delete;
  GlGrass& operator=(const GlGrass&) = delete;

  // Builds the program; false with the compiler's message.
  bool Build(std::string* error);
  // Draws the grass of the scene's settings for one camera into the bound framebuffer (depth
  // test on, blending off); returns the draw calls made.
  int Draw(const Camera& camera, const GrassLight& light, MeshCache& meshes);
  // One instance of `mesh` drawn with the program in the states Draw uses, so that the driver
  // makes its code before a scene needs it.
  void WarmUp(const GpuMesh& mesh, const GrassLight& light);

  std::size_t tuftsDrawn() const { return drawn_; }  // in the last Draw

 private:
  struct Group {
    const GpuMesh* mesh;
    std::vector<float> instances;
  };
  const std::vector<GrassTuft>& CellTufts(const GrassGround& ground, const GrassLayout& layout, GrassCell cell);
  void SetLight(const GrassLight& light, Vector3 tint, Vector2 wind);
  void DrawGroup(const GpuMesh& mesh, std::size_t firstInstance, std::size_t count);

  ShaderProgram program_;
  GLuint instanceBuffer_ = 0;
  GLsizeiptr instanceCapacity_ = 0;  // bytes
  // The tufts of the cells seen lately; the ground and layout they were made for.
  std::unordered_map<std::uint64_t, std::vector<GrassTuft>> cells_;
  const float* cellsGround_ = nullptr;
  std::uint64_t cellsLayout_ = 0;
  std::vector<Group> groups_;
  std::vector<float> upload_;
  std::size_t drawn_ = 0;
};

}  // namespace rl::gl
