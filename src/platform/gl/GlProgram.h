#pragma once

#include <string>
#include <string_view>

#include "engine/math/Math.h"
#include "platform/gl/Gl.h"

namespace platform {

// A linked pair of GLSL shaders. Sources are written once in the common subset of GLSL 3.30
// and GLSL ES 3.00 (in/out, explicit attribute and output locations, no uniform blocks); the
// version line and default precision are put in front here, for the context in use.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false, with the compiler's message and the program's `name` in
  // `error`, when either stage fails.
  bool Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
             std::string& error);

  // The context that held the program is gone (lost): forgets it without deleting, so that
  // Build makes it afresh in the new one.
  void Abandon() { id_ = 0; }

  GLuint id() const { return id_; }
  void Use() const { glUseProgram(id_); }
  // -1 when the program has no such uniform (it may have been optimised out).
  GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  // ---- Uniform setters for the program in use ----
  static void Set(GLint location, int value) { glUniform1i(location, value); }
  static void Set(GLint location, float value) { glUniform1f(location, value); }
  static void Set(GLint location, const engine::Vec2& v) { glUniform2f(location, v.x, v.y); }
  static void Set(GLint location, const engine::Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
  static void Set(GLint location, const engine::Vec4& v) {
    glUniform4f(location, v.x, v.y, v.z, v.w);
  }
  static void Set(GLint location, const glm::mat3& m);
  static void Set(GLint location, const engine::Mat4& m);

 private:
  GLuint id_ = 0;
};

}  // namespace platform
