/*
 * Compiles a vertex and a fragment shader, links them and keeps the program only if each step
 * succeeds. Build sends both sources through Compile, and InfoLog fetches the driver's message
 * when a step fails. The matrix setters write to whichever program is in use, so Use comes before
 * them.
 */
#include "platform/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace platform {

namespace {

// GLSL ES wants a default float precision in the fragment stage; desktop GLSL ignores it.
std::string Prefix() {
  if (IsDesktopGl()) return "#version 330 core\n";
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing zero. With no log it is 0, and the one zero byte kept
  // here still gives an empty string.
  std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
  // GLSL requires the version line before any other code, so sources must not bring their own. The
  // copy also ends in a zero, which glShaderSource needs when given no length.
  const std::string full = Prefix() + std::string(source);
  const char* text = full.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_ != 0) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string& error) {
  std::string stageError;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, stageError);
  // The fragment stage is skipped after a vertex failure, so stageError keeps the first message.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, fragmentSource, stageError) : 0;
  if (vertex == 0 || fragment == 0) {
    if (vertex != 0) glDeleteShader(vertex);
    error = std::string(name) + " program, " + stageError;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Attached shaders are only marked here; GL frees them when the program goes.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " program, link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only now, so a failed rebuild leaves it usable. Uniform locations
  // must be looked up again afterwards.
  if (id_ != 0) glDeleteProgram(id_);
  id_ = program;
  return true;
}

void GlProgram::Set(GLint location, const glm::mat3& m) {
  glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(GLint location, const engine::Mat4& m) {
  glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace platform
