#pragma once

#include <string>

#include "platform/gl/FullScreenTriangle.h"
#include "platform/gl/GlProgram.h"

namespace platform {

// Smooth edges for a renderer that cannot afford multisampling (a software rasteriser, where
// every sample costs CPU time): the finished scene, drawn into a texture, is copied to the
// window through a filter that finds where brightness changes sharply between neighbouring
// pixels and blends each such pixel with its neighbours along the edge, so that a slanted
// edge's stairs come out as a ramp. Flat areas and gentle gradients are copied unchanged.
// The UI is drawn after it, straight into the window: text and buttons stay crisp.
class EdgeSmoothPass {
 public:
  EdgeSmoothPass() = default;
  EdgeSmoothPass(const EdgeSmoothPass&) = delete;
  EdgeSmoothPass& operator=(const EdgeSmoothPass&) = delete;

  bool Init(std::string& error);
  // Forgets the program of a context that is gone, for Init to make it again.
  void Abandon() {
    program_.Abandon();
    triangle_.Abandon();
  }
  // Draws `frame` (`width` x `height` texels) over the whole of the framebuffer bound now,
  // smoothing its edges.
  void Draw(GLuint frame, int width, int height);

 private:
  GlProgram program_;
  FullScreenTriangle triangle_;
  struct {
    GLint frame, texel;
  } u_{};
};

}  // namespace platform
