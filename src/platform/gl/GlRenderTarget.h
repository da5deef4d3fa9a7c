#pragma once

#include "platform/gl/FrameImage.h"
#include "platform/gl/Gl.h"

namespace platform {

// The off-screen framebuffer every frame is drawn into (colour and depth, the drawable's
// size), then copied to the window. It keeps the last presented frame, so a screenshot can be
// read back at any time, whatever the window system did with the window's own buffers.
// Multisampled, frames are drawn into multisample buffers and resolved into a plain colour
// buffer when drawing ends (Resolve), which the window copy and the read-back use.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Makes the buffers `width` x `height` pixels with `samples` samples a pixel (0 or 1: not
  // multisampled; kept when nothing changed) and binds them for drawing. A multisample count
  // the driver refuses is logged once and drawn without. False when the size is not positive
  // or the driver refuses even plain buffers.
  bool Bind(int width, int height, int samples = 0);
  // After drawing a multisampled frame: resolves it into the colour buffer that is shown and
  // read back. Nothing to do otherwise.
  void Resolve() const;
  // Copies the frame to the window's back buffer (framebuffer 0), `width` x `height`.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // The last frame drawn; empty before the first.
  void Read(FrameImage& out) const;
  // Forgets the buffers of a context that is gone; the next Bind makes them again.
  void Abandon();

  // The texture the finished frame is in: the resolved one when multisampled.
  GLuint frameTexture() const { return resolvedColor_ != 0 ? resolvedColor_ : color_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Samples a pixel of the buffers drawn into now (0: not multisampled).
  int samples() const { return samples_; }

 private:
  bool Make(int width, int height, int samples);
  void Release();

  GLuint framebuffer_ = 0;  // drawn into; the multisample buffers when multisampled
  GLuint color_ = 0;        // a renderbuffer when multisampled, otherwise a texture
  GLuint depth_ = 0;
  GLuint resolved_ = 0;       // multisampled only: the plain framebuffer the frame resolves into
  GLuint resolvedColor_ = 0;  // a texture
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  int asked_ = 0;  // the sample count last asked for
};

}  // namespace platform
