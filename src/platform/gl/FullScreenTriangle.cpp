/*
 * Draws three vertices without attributes; Init must come before Draw, because core GL refuses to
 * draw with vertex array 0.
 */
#include "platform/gl/FullScreenTriangle.h"

namespace platform {

FullScreenTriangle::~FullScreenTriangle() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

void FullScreenTriangle::Init() {
  if (vao_ == 0) glGenVertexArrays(1, &vao_);
}

void FullScreenTriangle::Draw() const {
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace platform
