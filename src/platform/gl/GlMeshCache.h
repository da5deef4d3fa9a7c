#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/gl/Gl.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace platform {

// Vertex arrays of the meshes on the GPU. A shared mesh is uploaded once per id and version,
// however many renderers draw it; a renderer whose geometry deforms (blend shapes) has its
// own copy, whose positions and normals are sent again when its geometry version changes.
// Attribute locations: 0 position, 1 normal, 2 texture coordinate.
class GlMeshCache {
 public:
  struct Entry {
    GLuint vao = 0;
    GLuint buffers[4] = {0, 0, 0, 0};  // positions, normals, uvs, indices
    GLsizei indexCount = 0;
    std::uint64_t meshId = 0;
    std::uint64_t meshVersion = 0;
    std::uint64_t geometryVersion = 0;  // deforming renderers only
    std::size_t vertexCount = 0;
    std::uint64_t lastUsedFrame = 0;
  };

  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // What to draw for `renderer` in `frame`, uploaded first when new or changed; nullptr for a
  // mesh that cannot be drawn (no triangles, or arrays that do not agree, which is logged
  // once per mesh). The entry is valid until the next call of Prepare, Forget or Evict.
  const Entry* Prepare(const engine::MeshRenderer& renderer, std::uint64_t frame);

  // Drops the renderer's own copy (its object is going away).
  void Forget(const engine::MeshRenderer& renderer);
  // Frees what was not drawn during the last `frames` frames before `frame`.
  void EvictUnused(std::uint64_t frame, std::uint64_t frames);
  // Frees everything.
  void Clear();
  // Forgets everything without freeing it: the context that held it is gone. What is drawn
  // next is uploaded again from the engine's meshes.
  void Abandon();

  // Uploads (whole meshes or deformed geometry) since the counter was last reset.
  int uploads() const { return uploads_; }
  void ResetUploads() { uploads_ = 0; }
  std::size_t sharedCount() const { return shared_.size(); }
  std::size_t deformedCount() const { return deformed_.size(); }

 private:
  bool Usable(const engine::Mesh& mesh);
  void UploadMesh(Entry& entry, const engine::Mesh& mesh);
  void UploadGeometry(Entry& entry, const engine::MeshRenderer& renderer);
  static void Release(Entry& entry);

  std::unordered_map<std::uint64_t, Entry> shared_;  // by mesh id
  std::unordered_map<const engine::MeshRenderer*, Entry> deformed_;
  std::unordered_set<std::uint64_t> refused_;  // mesh id * version already logged as bad
  int uploads_ = 0;
};

}  // namespace platform
