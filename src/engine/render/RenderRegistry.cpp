/*
 * Keeps one list of pointers per drawable kind, without owning the components. Components add and
 * remove themselves, and ObjectDestroyed sweeps the five lists by owner. A new drawable kind needs
 * its own list, its Add and Remove pair, and a line in that sweep.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/UniqueList.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

namespace {

template <typename T>
void DropObject(std::vector<T*>& list, const GameObject& object) {
  // Reads the owner through each listed pointer, so listed components must still be alive when
  // this runs.
  std::erase_if(list, [&](T* item) { return item->gameObject() == &object; });
}

}  // namespace

void RenderRegistry::Add(MeshRenderer& r) { AddUnique(meshRenderers_, &r); }
// Erasing a pointer that is not listed does nothing, so a component may remove itself on disable
// and again in its destructor.
void RenderRegistry::Remove(MeshRenderer& r) { std::erase(meshRenderers_, &r); }
void RenderRegistry::Add(SpriteRenderer& r) { AddUnique(spriteRenderers_, &r); }
void RenderRegistry::Remove(SpriteRenderer& r) { std::erase(spriteRenderers_, &r); }
void RenderRegistry::Add(TextLabel& l) { AddUnique(textLabels_, &l); }
void RenderRegistry::Remove(TextLabel& l) { std::erase(textLabels_, &l); }
void RenderRegistry::Add(ParticleSystem& p) { AddUnique(particleSystems_, &p); }
void RenderRegistry::Remove(ParticleSystem& p) { std::erase(particleSystems_, &p); }
void RenderRegistry::Add(Light& l) { AddUnique(lights_, &l); }
void RenderRegistry::Remove(Light& l) { std::erase(lights_, &l); }

void RenderRegistry::ObjectDestroyed(GameObject& object) {
  // Components leave in OnDisable already; this catches anything that did not.
  DropObject(meshRenderers_, object);
  DropObject(spriteRenderers_, object);
  DropObject(textLabels_, object);
  DropObject(particleSystems_, object);
  DropObject(lights_, object);
}

}  // namespace engine
