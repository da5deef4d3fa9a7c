/*
 * Keeps the list of textures a brush visits and a cache that lets textures with the same mesh,
 * mesh version and size share one texel layout. The cache holds weak pointers, so a layout lives
 * only while something else owns it. A mesh whose version has changed misses the cache and gets a
 * new layout.
 */
#include "engine/paint/PaintRegistry.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/UniqueList.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/paint/detail/TexelLayout.h"
#include "engine/render/Mesh.h"

namespace engine {

void PaintRegistry::Add(PaintableTexture& texture) { AddUnique(paintables_, &texture); }

void PaintRegistry::Remove(PaintableTexture& texture) { std::erase(paintables_, &texture); }

std::shared_ptr<const detail::TexelLayout> PaintRegistry::Layout(const Mesh& mesh, int width,
                                                                 int height) {
  for (const CachedLayout& entry : layouts_) {
    if (entry.meshId == mesh.id() && entry.meshVersion == mesh.version() && entry.width == width &&
        entry.height == height) {
      if (auto layout = entry.layout.lock()) return layout;
    }
  }
  // Entries whose layout has died are dropped before each build, which keeps the cache from
  // growing without end.
  std::erase_if(layouts_, [](const CachedLayout& e) { return e.layout.expired(); });
  auto layout = detail::TexelLayout::Build(mesh, width, height);
  layouts_.push_back({mesh.id(), mesh.version(), width, height, layout});
  return layout;
}

void PaintRegistry::ObjectDestroyed(GameObject& object) {
  // Textures leave in OnDisable already; this catches anything that did not.
  std::erase_if(paintables_, [&](PaintableTexture* t) { return t->gameObject() == &object; });
}

}  // namespace engine
