/*
 * Builds and owns the object tree, in two modes. A detached object only links children and stores
 * flags and components; one in a scene passes the same changes to the scene, which handles
 * adoption and activation. Components and children are held by unique_ptr, so destroying an object
 * destroys its subtree.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Children first, then components; by now the scene has run every callback.
  children_.clear();
  components_.clear();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
  return std::make_unique<GameObject>(std::move(name));
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = Scene::Current();
  GH_ASSERT(scene != nullptr, "GameObject::Create needs a live scene (an Engine)");
  return scene->CreateObject(std::move(name), parent);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
  GH_ASSERT(child != nullptr, "AddChild needs an object");
  // A child that already has a parent or scene has another owner, so only a free root may be
  // taken.
  GH_ASSERT(child->scene_ == nullptr && child->parent_ == nullptr,
            "AddChild takes a detached root");
  if (scene_ != nullptr) return scene_->Adopt(std::move(child), &transform_);
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  // Its world transform now depends on this parent.
  raw->transform_.MarkChanged();
  return raw;
}

GameObject* GameObject::CreateChild(std::string name) {
  return AddChild(MakeDetached(std::move(name)));
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  if (scene_ != nullptr) scene_->RefreshActive(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry are set before enabling, so callbacks can reach the object and find the
  // component on it.
  c.owner_ = this;
  components_.push_back(std::move(component));
  if (scene_ != nullptr && activeInHierarchy_) scene_->EnableComponent(c);
}

bool GameObject::ComputeActiveInHierarchy() const {
  // One inactive ancestor is enough to make the result false.
  for (const GameObject* go = this; go != nullptr; go = go->parent_) {
    if (!go->activeSelf_) return false;
  }
  return true;
}

bool GameObject::IsSearchActive() const {
  // The cached flag is kept up to date only in a scene, so a detached tree walks its parents
  // instead.
  return scene_ != nullptr ? activeInHierarchy_ : ComputeActiveInHierarchy();
}

}  // namespace engine
