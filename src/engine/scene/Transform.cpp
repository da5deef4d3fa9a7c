/*
 * Keeps local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters store a local value and call MarkChanged, which marks the subtree dirty;
 * readers go through Recompute, which rebuilds the matrix from the parent chain only when dirty.
 * World-space setters first convert into the parent's space and then use the local ones.
 * Re-parenting and sibling moves shift ownership between the objects' child lists or the scene's
 * roots, and tell the scene so that its pass lists and active states follow.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <memory>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// Shared by all transforms and starting at their initial value 1, so the first stamp is 2 and no
// later one repeats.
std::uint64_t gLastHierarchyVersion = 1;
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_->parent_;
  return p ? &p->transform_ : nullptr;
}

void Transform::MarkDirty() {
  // A dirty transform's descendants are all dirty already (a child recomputes its parent
  // first), so the walk can stop at the first dirty one.
  if (dirty_) return;
  dirty_ = true;
  // Moves only on the step from clean to dirty, so several changes between two reads count once
  // for a descendant.
  ++version_;
  for (const auto& child : owner_->children_) child->transform_.MarkDirty();
}

void Transform::MarkChanged() {
  // A re-parent, an AddChild and an Adopt all end here with the new parent in place.
  if (owner_->parent_ != parentSeen_) {
    parentSeen_ = owner_->parent_;
    // The whole subtree gets the new number, because what lies above has changed for the
    // descendants as well.
    StampHierarchy(++gLastHierarchyVersion);
  }
  dirty_ = false;  // force the walk: this node's version must move even if it was dirty
  MarkDirty();
}

void Transform::StampHierarchy(std::uint64_t version) {
  hierarchyVersion_ = version;
  for (const auto& child : owner_->children_) child->transform_.StampHierarchy(version);
}

void Transform::Recompute() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position x
  // = 3, a local x of 1 ends at 5.
  Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    // Asking the parent for its matrix cleans the parent first, which keeps the rule MarkDirty
    // relies on: a clean transform never sits under a dirty one.
    world_ = p->localToWorldMatrix() * local;
  } else {
    world_ = local;
  }
  dirty_ = false;
}

std::uint64_t Transform::worldVersion() const {
  // Must clean the transform before returning. If it stayed dirty at version 6, a second move of
  // its parent would stop at the dirty flag and the caller would see 6 again; once cleaned, that
  // move gives 7.
  Recompute();
  return version_;
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkChanged();
}

void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkChanged();
}

Vec3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  SetLocalRotation(math::FromEuler(degrees));
}

const Mat4& Transform::localToWorldMatrix() const {
  Recompute();
  return world_;
}

// Inverted afresh on each call. The matrix has to be invertible, so no scale in the parent chain
// may be zero on an axis.
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vec3& p) {
  if (const Transform* par = parent()) {
    // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(par->InverseTransformPoint(p));
  } else {
    SetLocalPosition(p);
  }
}

// Multiplies the rotations up the chain, parent on the left, instead of reading them off the
// matrix, where scale would be mixed in.
Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent(); p != nullptr; p = p->parent()) q = p->localRotation_ * q;
  return q;
}

void Transform::SetRotation(const Quat& q) {
  if (const Transform* p = parent()) {
    // World rotation is parent times local, so the parent's inverse goes on the left to solve for
    // local.
    SetLocalRotation(glm::inverse(p->rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}

Vec3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }

void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::FromEuler(degrees)); }

Vec3 Transform::lossyScale() const {
  // Undo the world rotation, then read the diagonal.
  const glm::mat3 m = glm::mat3(localToWorldMatrix());
  const glm::mat3 unrotated = glm::mat3_cast(glm::inverse(rotation())) * m;
  // Without shear only the diagonal is filled: a scale of 3 under a parent scale of 2 reads 6.
  // Off-diagonal parts are dropped.
  return {unrotated[0][0], unrotated[1][1], unrotated[2][2]};
}

Vec3 Transform::forward() const { return rotation() * Vec3{0, 0, 1}; }
Vec3 Transform::right() const { return rotation() * Vec3{1, 0, 0}; }
Vec3 Transform::up() const { return rotation() * Vec3{0, 1, 0}; }

Vec3 Transform::TransformPoint(const Vec3& p) const {
  // A w of 1 lets the translation column take part; TransformVector passes 0 to leave it out.
  return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }

Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
  return glm::inverse(rotation()) * d;
}

Vec3 Transform::TransformVector(const Vec3& v) const {
  return Vec3(localToWorldMatrix() * Vec4(v, 0.0f));
}

void Transform::Translate(const Vec3& delta, Space space) {
  if (space == Space::World) {
    SetPosition(position() + delta);
  } else {
    // The delta is turned but not scaled: one unit forward is one world unit even on an object
    // with scale 5.
    SetPosition(position() + TransformDirection(delta));
  }
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat q = math::FromEuler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case multiplies on the
    // left of the world rotation.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat q = math::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
  // refuse itself as a parent.
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = *owner_;
  if (newParent == parent()) return;
  if (newParent != nullptr && newParent->IsChildOf(*this)) {
    Log::Error("Transform::SetParent: " + self.name() + " cannot become a child of itself");
    return;
  }
  Scene* scene = self.scene_;
  GH_ASSERT(self.parent_ != nullptr || scene != nullptr,
            "a detached root is owned by its caller and cannot be re-parented");
  GH_ASSERT(newParent == nullptr || newParent->owner_->scene_ == scene,
            "objects can only be re-parented within one scene (or one detached tree)");
  GH_ASSERT(newParent != nullptr || scene != nullptr, "a detached object needs a parent");

  // World values have to be read while the old parent is still in place.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  // Move ownership from the old container to the new one.
  auto& from = self.parent_ ? self.parent_->children_ : scene->roots_;
  auto it = std::find_if(from.begin(), from.end(),
                         [&](const std::unique_ptr<GameObject>& p) { return p.get() == &self; });
  GH_ASSERT(it != from.end(), "object missing from its parent's children");
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  GameObject* newParentObject = newParent ? newParent->owner_ : nullptr;
  auto& to = newParentObject ? newParentObject->children_ : scene->roots_;
  to.push_back(std::move(owned));
  self.parent_ = newParentObject;
  // The persistent mark counts only on roots. Clearing it here keeps a mark from an earlier time
  // as a root from coming back.
  if (newParentObject == nullptr) self.persistent_ = false;
  // Needs the new parent_ and container in place, since Track walks up the parent chain.
  if (scene != nullptr) scene->ObjectMoved(self);

  if (worldPositionStays) {
    const Transform* p = parent();
    if (p) {
      // Fields are written directly, so the single MarkChanged below covers all three.
      localPosition_ = p->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(p->rotation()) * worldRot);
      const Vec3 ps = p->lossyScale();
      // World scale 6 under parent scale 2 gives 3; under a parent scale near zero the 6 is kept
      // instead of dividing.
      auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; };
      localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                     safeDiv(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values stay, because the new parent changes the world matrix and
  // the hierarchy version.
  MarkChanged();
  // Comes last because it can run component callbacks, which then see the finished move.
  if (scene != nullptr) scene->RefreshActive(self);
}

int Transform::childCount() const { return static_cast<int>(owner_->children_.size()); }

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_->children_[static_cast<std::size_t>(index)]->transform_;
}

Transform* Transform::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : owner_->children_) {
    if (child->name() == head) {
      if (slash == std::string_view::npos) return &child->transform_;
      // For "a/b" this looks for "b" below a child named "a"; if that fails, the loop goes on to
      // the next child of the same name.
      if (Transform* t = child->transform_.Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

std::vector<std::unique_ptr<GameObject>>* Transform::SiblingList() const {
  GameObject& self = *owner_;
  if (self.parent_) return &self.parent_->children_;
  if (self.scene_) return &self.scene_->roots_;
  return nullptr;  // a detached root has no siblings
}

int Transform::GetSiblingIndex() const {
  const auto* list = SiblingList();
  if (list == nullptr) return 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].get() == owner_) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* siblings = SiblingList();
  if (siblings == nullptr) return;
  auto& list = *siblings;
  const int from = GetSiblingIndex();
  // An index of -5 becomes 0 and one past the end becomes the last place.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to) return;
  std::unique_ptr<GameObject> owned = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  // The index counts places after the removal: moving A to 2 in A B C D leaves B C D, then gives B
  // C A D.
  list.insert(list.begin() + to, std::move(owned));
  if (owner_->scene_ != nullptr) owner_->scene_->ObjectMoved(*owner_);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

}  // namespace engine
