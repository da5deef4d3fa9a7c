/*
 * Owns an off-screen framebuffer that a frame is drawn into, then copied to the window or read
 * back. Bind comes first and rebuilds the buffers when the size or the requested sample count
 * changes. A multisampled target has a second, single-sample framebuffer that Resolve fills;
 * BlitToWindow and Read take their pixels from it, so Resolve has to run between drawing and
 * either of them. Without multisampling there is just one framebuffer and Resolve does nothing.
 */
#include "platform/gl/GlRenderTarget.h"

#include <string>

#include "engine/core/Log.h"

namespace platform {

GlRenderTarget::~GlRenderTarget() { Release(); }

namespace {

// The colour buffer of a framebuffer of `samples` samples: a renderbuffer when multisampled,
// a texture otherwise (see MakeFramebuffer).
void DeleteColor(GLuint color, int samples) {
  if (color == 0) return;
  if (samples > 0) {
    glDeleteRenderbuffers(1, &color);
  } else {
    glDeleteTextures(1, &color);
  }
}

// A framebuffer of one colour (and, with `depth`, one depth) buffer of `samples` samples;
// false, with everything made deleted again, when the driver refuses it. Not multisampled,
// the colour is a texture (nearest texels, clamped at the border) that a pass can read the
// frame from.
bool MakeFramebuffer(int width, int height, int samples, GLuint& framebuffer, GLuint& color,
                     GLuint* depth) {
  // Leaves framebuffer 0 bound whether it succeeds or fails.
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (samples > 0) {
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
  } else {
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  }
  if (depth != nullptr) {
    glGenRenderbuffers(1, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, *depth);
    // With 0 samples this makes ordinary storage, so one call serves both kinds. Depth and colour
    // must have the same sample count, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
  }
  // Asked before unbinding, since it reports on the framebuffer bound now.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR) return true;
  glDeleteFramebuffers(1, &framebuffer);
  DeleteColor(color, samples);
  if (depth != nullptr) glDeleteRenderbuffers(1, depth);
  // Zeroed so that a later Release does not delete the same names again.
  framebuffer = color = 0;
  if (depth != nullptr) *depth = 0;
  return false;
}

}  // namespace

void GlRenderTarget::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (resolved_ != 0) glDeleteFramebuffers(1, &resolved_);
  // `samples_` tells a renderbuffer from a texture, so it may be reset only after this. The
  // resolved colour is a texture in every case, hence the 0 below.
  DeleteColor(color_, samples_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  DeleteColor(resolvedColor_, 0);
  framebuffer_ = color_ = depth_ = resolved_ = resolvedColor_ = 0;
  width_ = height_ = samples_ = 0;
}

// Makes no GL call. With `framebuffer_` at 0, the next Bind builds everything again.
void GlRenderTarget::Abandon() {
  framebuffer_ = color_ = depth_ = resolved_ = resolvedColor_ = 0;
  width_ = height_ = samples_ = 0;
}

bool GlRenderTarget::Make(int width, int height, int samples) {
  Release();
  if (!MakeFramebuffer(width, height, samples, framebuffer_, color_, &depth_)) return false;
  // Set before the second framebuffer is tried: if that one fails, Release already has to know
  // that `color_` is a renderbuffer.
  samples_ = samples;  // which kind of colour buffer Release deletes
  if (samples > 0 && !MakeFramebuffer(width, height, 0, resolved_, resolvedColor_, nullptr)) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

// Leaves the target bound with the viewport covering it. On false nothing was bound for drawing,
// and the caller must not draw the frame into it.
bool GlRenderTarget::Bind(int width, int height, int samples) {
  if (width <= 0 || height <= 0) return false;
  // One sample a pixel is the same as no multisampling, so 1 and below become 0.
  samples = samples > 1 ? samples : 0;
  // Compared with what was asked for, not with what was granted. If 4 samples were refused,
  // `samples_` is 0 but `asked_` stays 4, so asking for 4 again does not rebuild the target in
  // each frame.
  if (framebuffer_ == 0 || width != width_ || height != height_ || samples != asked_) {
    const bool changedAsk = samples != asked_;
    asked_ = samples;
    bool made = Make(width, height, samples);
    if (!made && samples > 0) {
      // A resize tries the refused count again, but warns only when the request itself is new.
      if (changedAsk) {
        engine::Log::Warning("Renderer: " + std::to_string(samples) +
                             " samples a pixel are refused; drawing without multisampling");
      }
      made = Make(width, height, 0);
    }
    if (!made) {
      engine::Log::Error("Renderer: the " + std::to_string(width) + "x" + std::to_string(height) +
                         " frame buffer is incomplete");
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
  return true;
}

// Averages the samples of each pixel by a blit between rectangles of equal size, as resolving
// requires. Framebuffer 0 is bound afterwards.
void GlRenderTarget::Resolve() const {
  if (resolved_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Stretches or shrinks to the window with nearest pixels when the sizes differ, and leaves the
// window's framebuffer bound.
void GlRenderTarget::BlitToWindow(int windowWidth, int windowHeight) const {
  if (framebuffer_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_ != 0 ? resolved_ : framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Without a target the size is 0 x 0, so `out` becomes an empty image.
void GlRenderTarget::Read(FrameImage& out) const {
  out.width = width_;
  out.height = height_;
  out.rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
  if (framebuffer_ == 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_ != 0 ? resolved_ : framebuffer_);
  // Rows are to follow one another without padding, as `out.rgba` is sized.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rows come bottom first, which is the order FrameImage keeps.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace platform
