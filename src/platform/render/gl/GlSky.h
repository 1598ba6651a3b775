#pragma once
// The sky a camera sees, at infinity, and the snow falling around it: a fine dome coloured by
// the daylight model for where the sun (or moon) stands, with a cloud layer and, at night, the
// galaxy's faint band; the stars as points; the sun's or moon's disc and glow; flakes in a box
// around the eye when the render settings ask for snowfall. It also hands the water program
// the same sky to mirror.

#include <string>
#include <vector>

#include "platform/render/Rendering.h"
#include "platform/render/gl/GlShader.h"
#include "platform/render/gl/GlShaderSources.h"

namespace rl::gl {

// What the sky needs of one camera's view.
struct SkyView {
  Matrix4x4 rotationViewProjection{1};  // projection times the camera's rotation alone
  Matrix4x4 viewProjection{1};
  Vector3 eye{0}, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};  // the camera's place and axes
  Vector3 toLight{0, 1, 0};    // unit, toward the sun or the moon
  Vector3 light{0};            // the scene light's colour times intensity; black when off
  Vector3 ambient{0.5f};       // the render settings' ambient light
  float fieldOfView = 60;      // vertical, degrees
  float aspect = 4.0f / 3;     // width over height
  float time = 0;              // seconds
  int screenHeight = 768;      // pixels
};
SkyView SkyViewOf(const Camera& camera, Vector3 toLight, Vector3 light, Vector3 ambient, float time, int screenHeight);

class GlSky {
 public:
  // Needs the window's OpenGL context current. False with the compiler's message when a
  // program fails to build.
  bool Build(std::string* error);
  ~GlSky();

  // Draws the sky where nothing else has drawn (depth at its far end, the depth test on),
  // then the snow when the settings ask for it; returns the draw calls made.
  int Draw(const SkyMaterial& sky, const RenderSettingsState& settings, const SkyView& view);
  // Gives the water program the sky it mirrors and its waves' detail.
  void PrepareWater(const ShaderProgram& water, const SkyMaterial& sky, const RenderSettingsState& settings,
                    const SkyView& view) const;
  // Every program drawn once, by day, by night and in snow, into the bound framebuffer.
  void WarmUp();

  static std::vector<ShaderPair> Shaders();  // for the phone dialect's check

 private:
  void SetSkyUniforms(const ShaderProgram& program, const SkyMaterial& sky, const RenderSettingsState& settings,
                      Vector3 toLight) const;
  int DrawSnow(const RenderSettingsState& settings, const SkyView& view);
  void BuildGeometry();
  void BuildCloudTexture();

  int Tier() const;  // the quality tier drawn at: the game's, or the warm-up's

  ShaderProgram dome_, domeFlat_, light_, stars_, snow_;  // the dome with clouds per pixel, per vertex
  int warmUpTier_ = 0;
  GLuint emptyArray_ = 0;
  GLuint domeArray_ = 0, domeBuffer_ = 0, domeIndices_ = 0, starsArray_ = 0, starsBuffer_ = 0, snowArray_ = 0, snowBuffer_ = 0;
  GLsizei domeIndexCount_ = 0, starCount_ = 0, flakeCount_ = 0;
  GLuint cloudTexture_ = 0;
};

}  // namespace rl::gl
