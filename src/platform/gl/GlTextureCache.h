#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/gl/Gl.h"

namespace engine {
class Texture2D;
}

namespace platform {

// The engine's textures on the GPU (RGBA8, linear filtering, clamped at the edges). A texture
// is uploaded when first drawn and again only when its version has changed since, so a
// paintable texture costs an upload in the frames after it was painted and nothing otherwise.
// Textures are known by Texture2D::id(), never by address, so a new texture made where a
// freed one was is uploaded as the new texture it is. The GPU copy of a texture that is gone
// is freed by Forget (the renderer calls it for paint layers whose object goes away) or, for
// any other, once it has not been drawn for a while (EvictUnused).
class GlTextureCache {
 public:
  GlTextureCache() = default;
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The GL texture showing `texture` as it is now, valid until the next Forget or Evict.
  GLuint Prepare(const engine::Texture2D& texture, std::uint64_t frame);

  // Frees the GPU copy of the texture with this id, if there is one.
  void Forget(std::uint64_t textureId);
  // Frees what was not drawn during the last `frames` frames before `frame`.
  void EvictUnused(std::uint64_t frame, std::uint64_t frames);
  // Frees every texture.
  void Clear();
  // Forgets every texture without freeing it: the context that held them is gone. What is
  // drawn next is uploaded again from the engine's textures.
  void Abandon() { entries_.clear(); }

  // Uploads since the counter was last reset.
  int uploads() const { return uploads_; }
  void ResetUploads() { uploads_ = 0; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  std::unordered_map<std::uint64_t, Entry> entries_;  // by texture id
  int uploads_ = 0;
};

}  // namespace platform
