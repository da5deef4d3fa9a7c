/*
 * Keeps GPU copies of meshes and decides, at each draw, whether a copy must be made or refreshed.
 * Prepare is the way in: it looks the renderer up among the shared or the deformed entries, has
 * UploadMesh fill an entry that is new or out of date, and for deforming renderers lets
 * UploadGeometry overwrite positions and normals. It also stamps the entry with the frame, which
 * EvictUnused later reads to free what is no longer drawn. All but Abandon and the counters need
 * the GL context current.
 */
#include "platform/gl/GlMeshCache.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace platform {

namespace {

// Replaces the buffer's whole storage, so the size may change between versions. The buffer stays
// bound, which the glVertexAttribPointer calls in UploadMesh rely on.
template <typename T>
void FillBuffer(GLuint buffer, GLenum target, const std::vector<T>& data, GLenum usage) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)),
               data.empty() ? nullptr : data.data(), usage);
}

// Releases and drops the entries of `map` that `stale` picks.
template <typename Map, typename Stale, typename ReleaseEntry>
void DropStale(Map& map, const Stale& stale, const ReleaseEntry& release) {
  for (auto it = map.begin(); it != map.end();) {
    if (stale(it->second)) {
      release(it->second);
      // erase gives the next valid iterator; the erased one must not be advanced.
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

// Keeps the key of a bad mesh version compact: a new version is judged again.
std::uint64_t RefusalKey(const engine::Mesh& mesh) {
  return mesh.id() * 0x9E3779B97F4A7C15ull ^ mesh.version();
}

}  // namespace

// After Abandon the maps are empty, so this makes no GL call.
GlMeshCache::~GlMeshCache() { Clear(); }

// `refused_` is kept, so a bad mesh is not logged again after a clear.
void GlMeshCache::Clear() {
  for (auto& [id, entry] : shared_) Release(entry);
  for (auto& [renderer, entry] : deformed_) Release(entry);
  shared_.clear();
  deformed_.clear();
}

void GlMeshCache::Abandon() {
  shared_.clear();
  deformed_.clear();
}

void GlMeshCache::Release(Entry& entry) {
  if (entry.vao != 0) glDeleteVertexArrays(1, &entry.vao);
  // GL ignores buffer names of 0, so an entry never uploaded needs no test here.
  glDeleteBuffers(4, entry.buffers);
  entry = Entry{};
}

bool GlMeshCache::Usable(const engine::Mesh& mesh) {
  // A mesh without triangles is skipped silently, as nothing is wrong with it.
  if (mesh.triangleCount() == 0) return false;
  const std::uint64_t key = RefusalKey(mesh);
  // Looked up before Validate, so that a bad mesh asked for in every frame costs one lookup and
  // logs one error.
  if (refused_.count(key) != 0) return false;
  const std::string problem = mesh.Validate();
  if (problem.empty()) return true;
  refused_.insert(key);
  engine::Log::Error("Renderer: mesh '" + mesh.name() + "' is not drawn: " + problem);
  return false;
}

const GlMeshCache::Entry* GlMeshCache::Prepare(const engine::MeshRenderer& renderer,
                                               std::uint64_t frame) {
  // A mesh is judged (Usable) only when a new mesh or version is about to go up: checking
  // every index of every mesh in every frame would cost more than drawing them.
  const engine::Mesh* mesh = renderer.mesh().get();
  if (mesh == nullptr) return nullptr;

  if (!renderer.deforms()) {
    auto it = shared_.find(mesh->id());
    if (it == shared_.end() || it->second.meshVersion != mesh->version()) {
      if (!Usable(*mesh)) return nullptr;
      // Gives the existing entry when only the version changed, so its GL names are reused.
      it = shared_.try_emplace(mesh->id()).first;
      UploadMesh(it->second, *mesh);
    }
    it->second.lastUsedFrame = frame;
    return &it->second;
  }

  // A deforming renderer must hand out one position and normal per vertex of its mesh.
  if (renderer.drawnPositions().size() != mesh->vertexCount()) return nullptr;
  auto it = deformed_.find(&renderer);
  if (it == deformed_.end() || it->second.meshId != mesh->id() ||
      it->second.meshVersion != mesh->version()) {
    if (!Usable(*mesh)) return nullptr;
    it = deformed_.try_emplace(&renderer).first;
    UploadMesh(it->second, *mesh);
    // UploadMesh has just written the mesh's own shape. Forgetting the old geometry version makes
    // the test below send the deformed one for any renderer version other than 0.
    it->second.geometryVersion = 0;
  }
  Entry& entry = it->second;
  if (entry.geometryVersion != renderer.geometryVersion()) UploadGeometry(entry, renderer);
  entry.lastUsedFrame = frame;
  return &entry;
}

void GlMeshCache::UploadMesh(Entry& entry, const engine::Mesh& mesh) {
  // GL names are made once; a later version of the mesh refills the same buffers.
  if (entry.vao == 0) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(4, entry.buffers);
  }
  glBindVertexArray(entry.vao);

  // Meshes built without normals or texture coordinates still draw: normals from the
  // triangles, texture coordinates all at the texture's corner.
  std::vector<engine::Vec3> madeNormals;
  const std::vector<engine::Vec3>* normals = &mesh.normals();
  if (normals->size() != mesh.vertexCount()) {
    // The mesh is const and may be shared, so the normals are computed on a copy.
    engine::Mesh copy = mesh;
    copy.RecalculateNormals();
    madeNormals = copy.normals();
    normals = &madeNormals;
  }
  std::vector<engine::Vec2> madeUvs;
  const std::vector<engine::Vec2>* uvs = &mesh.uvs();
  if (uvs->size() != mesh.vertexCount()) {
    madeUvs.assign(mesh.vertexCount(), engine::Vec2{0, 0});
    uvs = &madeUvs;
  }

  // Positions and normals may be rewritten by UploadGeometry, hence the dynamic hint; texture
  // coordinates and indices change only with the mesh.
  FillBuffer(entry.buffers[0], GL_ARRAY_BUFFER, mesh.positions(), GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vec3), nullptr);
  FillBuffer(entry.buffers[1], GL_ARRAY_BUFFER, *normals, GL_DYNAMIC_DRAW);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vec3), nullptr);
  FillBuffer(entry.buffers[2], GL_ARRAY_BUFFER, *uvs, GL_STATIC_DRAW);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vec2), nullptr);
  FillBuffer(entry.buffers[3], GL_ELEMENT_ARRAY_BUFFER, mesh.indices(), GL_STATIC_DRAW);
  // The vertex array remembers its index buffer, so it is unbound before any other code can bind a
  // different one into it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);

  entry.indexCount = static_cast<GLsizei>(mesh.indices().size());
  entry.meshId = mesh.id();
  entry.meshVersion = mesh.version();
  entry.vertexCount = mesh.vertexCount();
  ++uploads_;
}

// Overwrites in place and cannot grow the buffers: it relies on Prepare having checked that there
// is one position per vertex.
void GlMeshCache::UploadGeometry(Entry& entry, const engine::MeshRenderer& renderer) {
  const auto& positions = renderer.drawnPositions();
  const auto& normals = renderer.drawnNormals();
  const auto bytes = static_cast<GLsizeiptr>(positions.size() * sizeof(engine::Vec3));
  glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[0]);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, positions.data());
  // Normals of another count are not sent, and the buffer keeps those it had.
  if (normals.size() == positions.size()) {
    glBindBuffer(GL_ARRAY_BUFFER, entry.buffers[1]);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, normals.data());
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  entry.geometryVersion = renderer.geometryVersion();
  ++uploads_;
}

// Entries are keyed by address, so one left behind could be found by a later renderer created at
// the same place.
void GlMeshCache::Forget(const engine::MeshRenderer& renderer) {
  auto it = deformed_.find(&renderer);
  if (it == deformed_.end()) return;
  Release(it->second);
  deformed_.erase(it);
}

void GlMeshCache::EvictUnused(std::uint64_t frame, std::uint64_t frames) {
  // With `frame` 100 and `frames` 10, an entry last used in frame 89 goes and one from frame 90
  // stays. Adding instead of subtracting avoids unsigned wrap-around in the first frames.
  const auto stale = [&](const Entry& e) { return e.lastUsedFrame + frames < frame; };
  DropStale(shared_, stale, Release);
  DropStale(deformed_, stale, Release);
}

}  // namespace platform
