#pragma once

#include "platform/gl/Gl.h"

namespace platform {

// One triangle that covers the whole framebuffer, made from gl_VertexID alone (no vertex
// buffer), for the passes that shade every pixel: the sky, the edge filter. Its vertex shader,
// kVertexSource, hands the fragment shader `vNdc` (-1..1 across the screen) and `vUv` (0..1)
// and puts the triangle at the far plane, where a depth test lets it through only over
// pixels nothing else was drawn on.
class FullScreenTriangle {
 public:
  static constexpr const char* kVertexSource = R"(
out vec2 vNdc;
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

  FullScreenTriangle() = default;
  ~FullScreenTriangle();
  FullScreenTriangle(const FullScreenTriangle&) = delete;
  FullScreenTriangle& operator=(const FullScreenTriangle&) = delete;

  // Makes its (empty) vertex array; in the current GL context.
  void Init();
  // Forgets the vertex array of a context that is gone (see GlRenderer::Restore).
  void Abandon() { vao_ = 0; }
  // Draws it with the program in use and the state set now.
  void Draw() const;

 private:
  GLuint vao_ = 0;
};

}  // namespace platform
