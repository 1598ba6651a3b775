/*
 * Turns a pair of GLSL bodies into one linked OpenGL program and manages that program's lifetime.
 * Build puts the dialect's preamble before each body, compiles the vertex stage, then the fragment
 * stage, and links them; the first step to fail ends it with the driver's log in the message. All
 * of this, deletion included, calls OpenGL, so a context must be current.
 */
#include "platform/render/gl/GlShader.h"

#include <utility>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace rl::gl {

std::string_view PreambleOf(ShaderDialect dialect) {
  switch (dialect) {
    case ShaderDialect::Desktop: return "#version 330 core\n";
    // Fog and light are worked out per fragment from world distances of hundreds of metres;
    // mediump is 16 bits on phone GPUs, too coarse for them.
    case ShaderDialect::Es:
      return "#version 300 es\nprecision highp float;\nprecision highp sampler2DArray;\nprecision highp sampler2DShadow;\n";
  }
  return "";
}

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 when there is no log; at least one zeroed
  // char keeps the returned text terminated.
  std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// A compiled stage, or 0 with the compiler's message.
GLuint Compile(GLenum stage, std::string_view preamble, std::string_view body, std::string* log) {
  const GLuint shader = glCreateShader(stage);
  // The preamble goes first because GLSL accepts #version only at the start of the source.
  // Explicit lengths are passed since a string_view need not end in a zero.
  const char* parts[] = {preamble.data(), body.data()};
  const GLint lengths[] = {static_cast<GLint>(preamble.size()), static_cast<GLint>(body.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  *log = InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

// Zeroing the source's id leaves one owner, so the program is deleted once.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // Without this check, a self-move would delete the program and keep its dead id.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

bool ShaderProgram::Build(std::string_view label, std::string_view vertexBody, std::string_view fragmentBody,
                          ShaderDialect dialect, std::string* error) {
  const std::string_view preamble = PreambleOf(dialect);
  const std::string dialectName = dialect == ShaderDialect::Es ? "GLSL ES 3.00" : "GLSL 3.30";
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, preamble, vertexBody, &log);
  if (!vertex) {
    if (error) *error = "shader '" + std::string(label) + "' (" + dialectName + ", vertex stage): " + log;
    return false;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, preamble, fragmentBody, &log);
  if (!fragment) {
    glDeleteShader(vertex);
    if (error) *error = "shader '" + std::string(label) + "' (" + dialectName + ", fragment stage): " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);  // the program keeps them alive while it needs them
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    if (error) *error = "shader '" + std::string(label) + "' (" + dialectName + ", link): " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The old program goes only now, after a successful link, so a failed rebuild leaves it usable.
  if (id_) glDeleteProgram(id_);
  id_ = program;
  return true;
}

void ShaderProgram::Set(const char* uniform, const Matrix4x4& value) const {
  // glUniform calls write to the program in use, so Use() must come first; a location of -1 is
  // silently ignored. GL_FALSE means no transpose, as glm already stores columns first.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace rl::gl
