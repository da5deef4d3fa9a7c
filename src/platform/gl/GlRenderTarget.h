#pragma once

#include "platform/gl/FrameImage.h"
#include "platform/gl/Gl.h"

namespace platform {

// The off-screen framebuffer every frame is drawn into (colour and depth, the drawable's
// size), then copied to the window. It keeps the last presented frame, so a screenshot can be
// read back at any time, whatever the window system did with the window's own buffers.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Makes the buffers `width` x `height` pixels (kept when the size is unchanged) and binds
  // them for drawing. False when the size is not positive or the driver refuses the buffers.
  bool Bind(int width, int height);
  // Copies the frame to the window's back buffer (framebuffer 0), `width` x `height`.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // The last frame drawn; empty before the first.
  void Read(FrameImage& out) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
