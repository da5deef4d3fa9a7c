/*
 * Maps each engine texture id to one GL texture and its last upload's size and version, which
 * Prepare compares to decide whether to send pixels again. Prepare also stamps the entry with the
 * frame, and EvictUnused reads that stamp, so both need the same frame counter.
 */
#include "platform/gl/GlTextureCache.h"

#include "engine/render/Texture2D.h"

namespace platform {

namespace {

// Leaves the new texture bound for the upload in Prepare. The minifying filter must be set,
// because GL's default wants mipmaps and none are uploaded.
GLuint MakeTexture() {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return id;
}

}  // namespace

GlTextureCache::~GlTextureCache() { Clear(); }

void GlTextureCache::Clear() {
  for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
  entries_.clear();
}

GLuint GlTextureCache::Prepare(const engine::Texture2D& texture, std::uint64_t frame) {
  // An unknown id gets a blank entry of 0 x 0, so a texture with pixels counts as resized and gets
  // its storage below.
  Entry& entry = entries_[texture.id()];
  entry.lastUsedFrame = frame;
  const bool resized = entry.width != texture.width() || entry.height != texture.height();
  // This path binds nothing, so callers bind the returned id themselves.
  if (entry.id != 0 && !resized && entry.version == texture.version()) return entry.id;

  if (entry.id == 0) {
    entry.id = MakeTexture();
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.id);
  }
  // Texture2D rows run from v = 0 upwards, the order GL takes them in.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  if (resized) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                    GL_UNSIGNED_BYTE, texture.data());
  }
  entry.width = texture.width();
  entry.height = texture.height();
  entry.version = texture.version();
  ++uploads_;
  return entry.id;
}

void GlTextureCache::Forget(std::uint64_t textureId) {
  auto it = entries_.find(textureId);
  if (it == entries_.end()) return;
  glDeleteTextures(1, &it->second.id);
  entries_.erase(it);
}

void GlTextureCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Adding avoids unsigned wrap-around in early frames. With `frames` at 100, a texture last
    // used in frame 50 stays at frame 150 and goes at 151.
    if (it->second.lastUsedFrame + frames < frame) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
