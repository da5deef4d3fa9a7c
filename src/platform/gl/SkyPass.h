#pragma once

#include <string>

#include "platform/gl/FullScreenTriangle.h"
#include "platform/gl/GlProgram.h"

namespace platform {

struct FrameView;

// The sky behind everything: a full-screen triangle at the far plane whose pixels take the
// colour of the sky material's gradient in the direction they look (straight up the top
// colour, level the horizon, straight down the bottom one), so the horizon stays level as the
// camera turns. Drawn after the opaque meshes, with the depth test, so that only the pixels
// they left empty are shaded.
class SkyPass {
 public:
  SkyPass() = default;
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  bool Init(std::string& error);
  // Forgets the program of a context that is gone, for Init to make it again.
  void Abandon() {
    program_.Abandon();
    triangle_.Abandon();
  }
  // Draws when RenderSettings has a sky material and there is a camera; true if it drew.
  bool Draw(const FrameView& view);

 private:
  GlProgram program_;
  FullScreenTriangle triangle_;
  struct {
    GLint rotation, tanHalf, top, horizon, bottom;
  } u_{};
};

}  // namespace platform
