#pragma once
// Shader programs built from sources written once for both dialects: desktop GLSL 3.30 core
// and GLSL ES 3.00 (phones). A source body never carries its own #version line; the dialect's
// preamble is put in front when the program is built.

#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/render/gl/GlApi.h"

namespace rl::gl {

// ---- dialects ----

enum class ShaderDialect {
  Desktop,  // #version 330 core
  Es,       // #version 300 es, default precision highp for floats
};
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kShaderDialect = ShaderDialect::Es;  // what this build draws with
#else
inline constexpr ShaderDialect kShaderDialect = ShaderDialect::Desktop;
#endif
std::string_view PreambleOf(ShaderDialect dialect);                        // the lines put before a body

// ---- programs ----

// One linked program; moves, never copies; deletes itself on destruction.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links the two bodies in a dialect; false with the driver's message, which
  // names `label` and the stage that failed.
  bool Build(std::string_view label, std::string_view vertexBody, std::string_view fragmentBody,
             ShaderDialect dialect, std::string* error);

  // Use
  bool valid() const { return id_ != 0; }
  void Use() const { glUseProgram(id_); }
  GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }  // -1 when unused
  void Set(const char* uniform, float value) const { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, int value) const { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, Vector2 value) const { glUniform2f(Location(uniform), value.x, value.y); }
  void Set(const char* uniform, Vector3 value) const { glUniform3f(Location(uniform), value.x, value.y, value.z); }
  void Set(const char* uniform, Vector4 value) const { glUniform4f(Location(uniform), value.x, value.y, value.z, value.w); }
  void Set(const char* uniform, const Matrix4x4& value) const;

 private:
  GLuint id_ = 0;
};

}  // namespace rl::gl
